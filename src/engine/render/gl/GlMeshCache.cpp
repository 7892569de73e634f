/*
 * Keeps one set of GL buffers per mesh, keyed by the mesh's address and checked against a weak
 * pointer and a version number. get() uploads only when one of these checks fails; otherwise it
 * hands back the stored entry. The fine and coarse indices share one index buffer, and the
 * sections say which range of it to draw. Returned pointers survive later insertions into the map,
 * but not the removal of their entry by collect_garbage().
 */
#include "engine/render/gl/GlMeshCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/render/Mesh.h"

namespace eng {

namespace {

// The far form's sections with a sphere around each (its fine triangles' vertices).
std::vector<GlMeshCache::Section> sections_of(const Mesh& m) {
    // The ends are running positions in the index lists. With 12 fine indices, fine ends 6, 12 and
    // coarse ends 3, 6, the sections are fine 0 to 5 with coarse 12 to 14, and fine 6 to 11 with
    // coarse 15 to 17.
    std::vector<GlMeshCache::Section> out;
    const MeshFarForm& f = m.far_form;
    const auto fine_total = static_cast<GLsizei>(m.triangles.size());
    int fine_begin = 0, coarse_begin = 0;
    for (size_t i = 0; i < f.fine_ends.size(); ++i) {
        const int fine_end = f.fine_ends[i], coarse_end = f.coarse_ends[i];
        // A section without fine triangles has no bounds and is dropped, but its coarse indices
        // must still be stepped over or the next section would start too early.
        if (fine_end <= fine_begin) {
            coarse_begin = coarse_end;
            continue;
        }
        Vec3 lo = m.vertices[static_cast<size_t>(m.triangles[static_cast<size_t>(fine_begin)])];
        Vec3 hi = lo;
        for (int k = fine_begin; k < fine_end; ++k) {
            const Vec3 p = m.vertices[static_cast<size_t>(m.triangles[static_cast<size_t>(k)])];
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
        // The sphere encloses the bounding box: centre in the middle, radius half the diagonal. A
        // box of 2 by 2 by 1 has a diagonal of 3 and so a radius of 1.5.
        out.push_back({fine_begin, fine_end - fine_begin, fine_total + coarse_begin,
                       coarse_end - coarse_begin, (lo + hi) * 0.5f, distance(lo, hi) * 0.5f});
        fine_begin = fine_end;
        coarse_begin = coarse_end;
    }
    return out;
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [key, e] : entries_) release(e);
}

void GlMeshCache::release(Entry& e) {
    if (e.vao) glDeleteVertexArrays(1, &e.vao);
    if (e.vbo) glDeleteBuffers(1, &e.vbo);
    if (e.ibo) glDeleteBuffers(1, &e.ibo);
    // Zeroed names make a second release harmless and tell get() to generate new ones.
    e.vao = e.vbo = e.ibo = 0;
}

void GlMeshCache::describe_layout() {
    // Records into the bound vertex array and takes the data from the bound GL_ARRAY_BUFFER, so
    // both must be bound before the call.
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(3);
    // Normalised: a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, colour)));
}

const GlMeshCache::Entry* GlMeshCache::get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return nullptr;
    // A first request creates an empty entry, whose expired weak pointer sends it through the
    // reset below.
    Entry& e = entries_[mesh.get()];
    // A freed mesh's address can come back for a new one; the weak pointer tells.
    if (e.mesh.lock() != mesh) {
        release(e);
        e = Entry{};
        e.mesh = mesh;
    }
    if (e.version == mesh->version()) return e.index_count > 0 ? &e : nullptr;
    // Noted before the validity check, so a mesh that cannot be drawn is not examined again until
    // its version moves.
    e.version = mesh->version();

    const Mesh& m = *mesh;
    if (m.triangles.empty() || !m.is_valid()) {
        e.index_count = 0;
        return nullptr;
    }
    std::vector<Vertex> vertices(m.vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        Vertex& v = vertices[i];
        const Vec3 p = m.vertices[i];
        // Optional arrays may be shorter than the positions: missing normals and uvs become zero,
        // missing colours white.
        const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3::zero();
        const Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2{};
        const Color c = i < m.colours.size() ? m.colours[i] : Color::white();
        v = Vertex{{p.x, p.y, p.z},
                   {n.x, n.y, n.z},
                   {uv.x, uv.y},
                   {color_byte(c.r), color_byte(c.g), color_byte(c.b), color_byte(c.a)}};
    }
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
    }
    // The vertex array goes first because it stores the index buffer binding; it is unbound before
    // anything else can change that binding.
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    std::vector<GLuint> indices(m.triangles.begin(), m.triangles.end());
    // Appended behind the fine indices, which is why section offsets for the coarse form start at
    // the fine total.
    indices.insert(indices.end(), m.far_form.triangles.begin(), m.far_form.triangles.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    describe_layout();
    glBindVertexArray(0);
    e.index_count = static_cast<GLsizei>(m.triangles.size());
    e.sections = sections_of(m);
    e.detail = m.far_form.detail;
    e.bounds_min = m.bounds_min();
    e.bounds_max = m.bounds_max();
    return &e;
}

void GlMeshCache::collect_garbage() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.mesh.expired()) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace eng
