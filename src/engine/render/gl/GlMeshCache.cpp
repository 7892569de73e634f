#include "engine/render/gl/GlMeshCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "engine/render/Mesh.h"

namespace eng {

namespace {

uint8_t to_byte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [key, e] : entries_) release(e);
}

void GlMeshCache::release(Entry& e) {
    if (e.vao) glDeleteVertexArrays(1, &e.vao);
    if (e.vbo) glDeleteBuffers(1, &e.vbo);
    if (e.ibo) glDeleteBuffers(1, &e.ibo);
    e.vao = e.vbo = e.ibo = 0;
}

void GlMeshCache::describe_layout() {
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
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, colour)));
}

const GlMeshCache::Entry* GlMeshCache::get(const std::shared_ptr<Mesh>& mesh) {
    if (!mesh) return nullptr;
    Entry& e = entries_[mesh.get()];
    // A freed mesh's address can come back for a new one; the weak pointer tells.
    if (e.mesh.lock() != mesh) {
        release(e);
        e = Entry{};
        e.mesh = mesh;
    }
    if (e.version == mesh->version()) return e.index_count > 0 ? &e : nullptr;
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
        const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3::zero();
        const Vec2 uv = i < m.uvs.size() ? m.uvs[i] : Vec2{};
        const Color c = i < m.colours.size() ? m.colours[i] : Color::white();
        v = Vertex{{p.x, p.y, p.z},
                   {n.x, n.y, n.z},
                   {uv.x, uv.y},
                   {to_byte(c.r), to_byte(c.g), to_byte(c.b), to_byte(c.a)}};
    }
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
    }
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    std::vector<GLuint> indices(m.triangles.begin(), m.triangles.end());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)),
                 indices.data(), GL_STATIC_DRAW);
    describe_layout();
    glBindVertexArray(0);
    e.index_count = static_cast<GLsizei>(indices.size());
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
