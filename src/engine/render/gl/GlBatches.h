#pragma once

#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/Material.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlMeshCache.h"

namespace eng {

// Per-instance vertex data: where the mesh stands, its colour and the matrix for its
// normals. Software rasterisers pay for every draw call, so meshes that share a look (the
// elevator's boxes, the balls) go out as one instanced draw.
struct GlInstance {
    float model[16];
    float colour[4];
    float normal_matrix[9];  // column-major 3x3
};

// The inverse transpose of `model`'s upper 3x3, column-major: what keeps normals square to
// stretched surfaces. A singular placement gives its cofactors (directions still right
// where any are left).
void normal_matrix_of(const Mat4& model, float out[9]);

// One mesh with one look, drawn `count` times from `first` in the instance buffer.
struct GlBatch {
    const GlMeshCache::Entry* mesh;
    const Material* material;
    size_t first;
    size_t count;
};

// A mesh to draw this frame.
struct GlDraw {
    Mat4 model;
    const GlMeshCache::Entry* mesh;
    const Material* material;
    float distance;  // from the camera, for sorting transparent surfaces
};

// Sorts opaque draws by mesh and look and appends their instances and batches. Draws that
// only differ in colour share a batch.
void batch_opaque(std::vector<GlDraw>& draws, std::vector<GlInstance>& instances,
                  std::vector<GlBatch>& batches);
// Keeps the given order (far to near) with one batch per draw.
void batch_in_order(const std::vector<GlDraw>& draws, std::vector<GlInstance>& instances,
                    std::vector<GlBatch>& batches);

// A stream buffer of instances, re-filled every time it is drawn from.
class GlInstanceBuffer {
  public:
    GlInstanceBuffer();
    ~GlInstanceBuffer();
    GlInstanceBuffer(const GlInstanceBuffer&) = delete;
    GlInstanceBuffer& operator=(const GlInstanceBuffer&) = delete;

    void upload(const std::vector<GlInstance>& instances);
    // Points the instance attributes of the bound vertex array at instance `first`.
    void bind(size_t first) const;
    // Sets the instance attributes of a vertex array that has no instance buffer (the line
    // ribbons): identity placement, white.
    static void set_identity();

  private:
    GLuint vbo_ = 0;
};

}  // namespace eng
