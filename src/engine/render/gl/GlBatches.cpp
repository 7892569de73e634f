/*
 * Turns lists of draws into instance data and batches, then feeds that data to the vertex
 * attributes. Both batching functions append one instance per draw, and a batch refers to its
 * instances by index, so the instance vector must be uploaded in the same order. After the upload,
 * bind() is called for a batch with the mesh's vertex array bound. Colour travels with the
 * instance and the rest of the look with the batch's material.
 */
#include "engine/render/gl/GlBatches.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <tuple>

namespace eng {

namespace {

// A matrix attribute takes one location per column. Locations 0 to 3 belong to the mesh's own
// vertex layout, so these start behind it.
constexpr GLuint kModelLocation = 4;  // four columns: 4 to 7
constexpr GLuint kColourLocation = 8;
constexpr GLuint kNormalMatrixLocation = 9;  // three columns: 9 to 11

// Draws with equal keys can share the first one's material. Colour is left out because each
// instance carries its own.
auto look_key(const Material& m) {
    return std::make_tuple(m.unlit, m.double_sided, m.receive_shadows, m.roughness, m.metallic,
                           m.grid_spacing, m.emission.r, m.emission.g, m.emission.b);
}

GlInstance instance_of(const GlDraw& d) {
    GlInstance i;
    std::memcpy(i.model, d.model.data(), sizeof i.model);
    const Color c = d.material->colour;
    i.colour[0] = c.r;
    i.colour[1] = c.g;
    i.colour[2] = c.b;
    i.colour[3] = c.a;
    normal_matrix_of(d.model, i.normal_matrix);
    return i;
}

}  // namespace

void normal_matrix_of(const Mat4& model, float out[9]) {
    // With the columns a0, a1, a2 of the 3x3, its inverse transpose has the columns
    // a1 x a2, a2 x a0 and a0 x a1, each divided by the determinant a0 . (a1 x a2).
    const Vec3 a0{model.m[0][0], model.m[0][1], model.m[0][2]};
    const Vec3 a1{model.m[1][0], model.m[1][1], model.m[1][2]};
    const Vec3 a2{model.m[2][0], model.m[2][1], model.m[2][2]};
    const Vec3 c[3] = {cross(a1, a2), cross(a2, a0), cross(a0, a1)};
    // For a scale of (2, 1, 1) the cross products are (1, 0, 0), (0, 2, 0) and (0, 0, 2) and det
    // is 2, which gives the diagonal 0.5, 1, 1.
    const float det = dot(a0, c[0]);
    const float k = det != 0.0f ? 1.0f / det : 1.0f;
    for (int col = 0; col < 3; ++col) {
        out[col * 3 + 0] = c[col].x * k;
        out[col * 3 + 1] = c[col].y * k;
        out[col * 3 + 2] = c[col].z * k;
    }
}

void batch_opaque(std::vector<GlDraw>& draws, std::vector<GlInstance>& instances,
                  std::vector<GlBatch>& batches) {
    // Equal looks have to be neighbours, since the loop below compares a draw only with the last
    // batch. The order of mesh addresses has no meaning beyond grouping; the stable sort keeps
    // equal draws in their given order.
    std::stable_sort(draws.begin(), draws.end(), [](const GlDraw& a, const GlDraw& b) {
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return look_key(*a.material) < look_key(*b.material);
    });
    for (size_t i = 0; i < draws.size(); ++i) {
        const GlDraw& d = draws[i];
        // The first draw opens a new batch even if the vector already holds batches from an
        // earlier call. Draws A, A, B into empty vectors give A with first 0, count 2 and B with
        // first 2, count 1.
        const bool joins = !batches.empty() && i > 0 && batches.back().mesh == d.mesh &&
                           look_key(*batches.back().material) == look_key(*d.material);
        if (joins) {
            ++batches.back().count;
        } else {
            // The instance is pushed only afterwards, so the current size is the index it will
            // get.
            batches.push_back({d.mesh, d.material, instances.size(), 1});
        }
        instances.push_back(instance_of(d));
    }
}

void batch_in_order(const std::vector<GlDraw>& draws, std::vector<GlInstance>& instances,
                    std::vector<GlBatch>& batches) {
    // Blending depends on the order, so equal neighbours are not merged and nothing is sorted
    // here: the caller must have ordered the draws by distance.
    for (const GlDraw& d : draws) {
        batches.push_back({d.mesh, d.material, instances.size(), 1});
        instances.push_back(instance_of(d));
    }
}

GlInstanceBuffer::GlInstanceBuffer() {
    glGenBuffers(1, &vbo_);
}

GlInstanceBuffer::~GlInstanceBuffer() {
    glDeleteBuffers(1, &vbo_);
}

void GlInstanceBuffer::upload(const std::vector<GlInstance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Orphan the old storage so the driver need not wait for draws still reading it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(GlInstance)),
                 nullptr, GL_STREAM_DRAW);
    // Nothing to copy for no instances; WebGL2 would read a length of 0 as "all the rest"
    // of the source and refuse the call.
    if (!instances.empty()) {
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(instances.size() * sizeof(GlInstance)),
                        instances.data());
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlInstanceBuffer::bind(size_t first) const {
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(GlInstance));
    // An instanced draw without a base instance starts reading at the pointer given, so the
    // batch's start goes into the byte offset. An instance is 29 floats or 116 bytes; first = 3
    // starts at byte 348.
    const size_t base = first * sizeof(GlInstance);
    for (GLuint c = 0; c < 4; ++c) {
        const GLuint loc = kModelLocation + c;
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(
            loc, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<void*>(base + offsetof(GlInstance, model) + c * 4 * sizeof(float)));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(loc, 1);
    }
    glEnableVertexAttribArray(kColourLocation);
    glVertexAttribPointer(kColourLocation, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + offsetof(GlInstance, colour)));
    glVertexAttribDivisor(kColourLocation, 1);
    for (GLuint c = 0; c < 3; ++c) {
        const GLuint loc = kNormalMatrixLocation + c;
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(GlInstance, normal_matrix) +
                                                      c * 3 * sizeof(float)));
        glVertexAttribDivisor(loc, 1);
    }
    // Each attribute pointer has already recorded the buffer, so unbinding it here does not undo
    // the setup.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void GlInstanceBuffer::set_identity() {
    // A disabled array makes the shader read the constant attribute value instead. The enable
    // flags belong to the bound vertex array, but the constants belong to the context.
    for (GLuint c = 0; c < 4; ++c) {
        glDisableVertexAttribArray(kModelLocation + c);
        const float col[4] = {c == 0 ? 1.0f : 0.0f, c == 1 ? 1.0f : 0.0f, c == 2 ? 1.0f : 0.0f,
                              c == 3 ? 1.0f : 0.0f};
        glVertexAttrib4fv(kModelLocation + c, col);
    }
    glDisableVertexAttribArray(kColourLocation);
    glVertexAttrib4f(kColourLocation, 1, 1, 1, 1);
    for (GLuint c = 0; c < 3; ++c) {
        glDisableVertexAttribArray(kNormalMatrixLocation + c);
        glVertexAttrib3f(kNormalMatrixLocation + c, c == 0 ? 1.0f : 0.0f, c == 1 ? 1.0f : 0.0f,
                         c == 2 ? 1.0f : 0.0f);
    }
}

}  // namespace eng
