#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/render/gl/GlApi.h"

namespace eng {

class Mesh;

// GPU copies of meshes: uploaded on first use and again when the mesh's version moves;
// dropped once the mesh itself is gone.
class GlMeshCache {
  public:
    // A section of a mesh with a far form (see MeshFarForm): its indices in the index
    // buffer, fine and coarse, and a sphere around it in the mesh's own space.
    struct Section {
        GLsizei fine_first, fine_count;
        GLsizei coarse_first, coarse_count;
        Vec3 centre;
        float radius;
    };
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        GLsizei index_count = 0;        // the fine triangles; a far form's indices follow them
        std::vector<Section> sections;  // empty without a far form
        float detail = 0.0f;
        uint64_t version = 0;
        Vec3 bounds_min;  // in the mesh's own space
        Vec3 bounds_max;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Null for a mesh with nothing to draw (no triangles, or indices out of range).
    const Entry* get(const std::shared_ptr<Mesh>& mesh);
    // Frees the buffers of meshes that no longer exist.
    void collect_garbage();
    size_t size() const { return entries_.size(); }

    // Interleaved vertex layout shared with the line ribbons.
    struct Vertex {
        float position[3];
        float normal[3];
        float uv[2];
        uint8_t colour[4];
    };
    static void describe_layout();

  private:
    static void release(Entry& e);
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace eng
