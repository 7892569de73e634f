#include "engine/render/Mesh.h"

#include <algorithm>

namespace eng {

void Mesh::clear() {
    vertices.clear();
    normals.clear();
    uvs.clear();
    colours.clear();
    triangles.clear();
    far_form = {};
    mark_changed();
}

void Mesh::recalculate_normals() {
    std::vector<Vec3> sum(vertices.size(), Vec3::zero());
    const size_t n = vertices.size();
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || size_t(a) >= n || size_t(b) >= n || size_t(c) >= n) {
            continue;
        }
        // Left-handed frame: clockwise triangles seen from the front. The unnormalised
        // cross product is twice the area, which weights large faces more.
        const Vec3 face = cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        sum[a] += face;
        sum[b] += face;
        sum[c] += face;
    }
    normals.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // Tube meshes are tiny (radius 0.02), so face areas fall far below the usual
        // normalise threshold; normalise by the length itself.
        const float len = sum[i].length();
        normals[i] = len > 0.0f ? sum[i] / len : Vec3::zero();
    }
    mark_changed();
}

namespace {

bool indices_valid(const std::vector<int>& t, int vertex_count) {
    return t.size() % 3 == 0 && std::all_of(t.begin(), t.end(), [vertex_count](int i) {
               return i >= 0 && i < vertex_count;
           });
}

// Rising ends, each a whole number of triangles, the last at `size`.
bool ends_valid(const std::vector<int>& ends, size_t size) {
    int last = 0;
    for (const int e : ends) {
        if (e < last || e % 3 != 0) return false;
        last = e;
    }
    return static_cast<size_t>(last) == size;
}

}  // namespace

bool Mesh::is_valid() const {
    const int n = static_cast<int>(vertices.size());
    if (!indices_valid(triangles, n)) return false;
    const MeshFarForm& f = far_form;
    if (f.empty()) return f.triangles.empty() && f.coarse_ends.empty();
    return indices_valid(f.triangles, n) && f.fine_ends.size() == f.coarse_ends.size() &&
           ends_valid(f.fine_ends, triangles.size()) &&
           ends_valid(f.coarse_ends, f.triangles.size());
}

Vec3 Mesh::bounds_min() const {
    if (vertices.empty()) return Vec3::zero();
    Vec3 lo = vertices[0];
    for (const Vec3& v : vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    }
    return lo;
}

Vec3 Mesh::bounds_max() const {
    if (vertices.empty()) return Vec3::zero();
    Vec3 hi = vertices[0];
    for (const Vec3& v : vertices) {
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    return hi;
}

}  // namespace eng
