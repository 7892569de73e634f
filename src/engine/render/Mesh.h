#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace eng {

// A coarser stand-in for the stretches of a long, thin mesh that are seen from afar (a
// rail's tube across the course): its triangle list is cut into sections, and each section
// is drawn from the mesh's own triangles or from these, by how large `detail` looks there.
struct MeshFarForm {
    std::vector<int> triangles;  // the coarse triangles of every section, in section order
    // Section i ends at index fine_ends[i] of the mesh's triangles and coarse_ends[i] of
    // `triangles` (both counted in indices, rising, the last at the list's end).
    std::vector<int> fine_ends;
    std::vector<int> coarse_ends;
    // World units (in the mesh's own space): the smallest feature the coarse form loses,
    // such as a tube's width. Sections where it covers fewer than a couple of pixels are
    // drawn coarse.
    float detail = 0.0f;

    bool empty() const { return fine_ends.empty(); }
};

// Triangle mesh in plain arrays. Code fills the arrays directly and then calls
// mark_changed() (or one of the setters, which do it), so the renderer re-uploads the
// buffers only when the version moved.
class Mesh {
  public:
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;   // empty: recalculate_normals() or flat lighting
    std::vector<Vec2> uvs;       // optional, one per vertex
    std::vector<Color> colours;  // optional, one per vertex; multiplied into the material
    std::vector<int> triangles;  // three vertex indices per triangle, clockwise from the front
    MeshFarForm far_form;        // optional
    // Optional: a coarser copy of the whole mesh (a ball's sphere with fewer facets), drawn
    // instead wherever the mesh looks fewer than `small_form_below_pixels` across, and into
    // the shadow maps, whose texels are wider than its facets. On a software rasteriser
    // every triangle costs the frame, and nine balls drawn three times a frame at full
    // detail cost more than the whole course seen from afar.
    std::shared_ptr<Mesh> small_form;
    float small_form_below_pixels = 0.0f;

    void set_vertices(std::vector<Vec3> v) {
        vertices = std::move(v);
        mark_changed();
    }
    void set_triangles(std::vector<int> t) {
        triangles = std::move(t);
        mark_changed();
    }
    void clear();

    // Smooth normals: each vertex gets the normalised sum of the face normals of the
    // triangles that use it, weighted by their area. Vertices shared by no triangle get
    // the zero vector.
    void recalculate_normals();

    // False for vertex indices out of range or a triangle list not a multiple of three,
    // here or in the far form, or far-form sections that do not cover both lists.
    bool is_valid() const;
    size_t triangle_count() const { return triangles.size() / 3; }

    // Lowest and highest corner of the vertices; both zero for an empty mesh.
    Vec3 bounds_min() const;
    Vec3 bounds_max() const;

    void mark_changed() { ++version_; }
    uint64_t version() const { return version_; }

  private:
    uint64_t version_ = 1;
};

}  // namespace eng
