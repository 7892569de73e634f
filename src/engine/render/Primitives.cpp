/*
 * Builds meshes from curved grids and flat faces through one Builder, which gathers vertices,
 * normals and uvs side by side and winds each triangle by its normals. A shape adds the vertices
 * of a part first, then the triangles that index them, and ends with done(), which filters the
 * triangle list and hands the mesh over. Round shapes take their points from ring(), so their
 * seams lie at the same angle.
 */
#include "engine/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Vertices with their normals; triangles get wound so that they face along the normals
// (clockwise seen from outside, the engine's front face).
struct Builder {
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();

    int add(Vec3 p, Vec3 n, Vec2 uv) {
        mesh->vertices.push_back(p);
        mesh->normals.push_back(n);
        mesh->uvs.push_back(uv);
        return static_cast<int>(mesh->vertices.size()) - 1;
    }
    // Needs the three normals stored already: two corners swap when the face's cross product
    // opposes the sum of the normals. Callers may therefore list corners in either direction.
    void triangle(int a, int b, int c) {
        const auto& v = mesh->vertices;
        const auto& n = mesh->normals;
        const Vec3 face = cross(v[b] - v[a], v[c] - v[a]);
        if (dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
        mesh->triangles.insert(mesh->triangles.end(), {a, b, c});
    }
    void quad(int a, int b, int c, int d) {  // a-b-c-d around the quad
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // A grid of (columns + 1) x (rows + 1) vertices from `point(u, v)` with u, v in 0..1.
    void surface(int columns, int rows, const std::function<Vec3(float, float)>& point,
                 const std::function<Vec3(float, float)>& normal) {
        const int first = static_cast<int>(mesh->vertices.size());
        for (int r = 0; r <= rows; ++r) {
            // On a closed shape the last column repeats the first one's position with u at 1
            // instead of 0, so a texture does not run backwards across the seam.
            for (int c = 0; c <= columns; ++c) {
                const float u = float(c) / float(columns), v = float(r) / float(rows);
                add(point(u, v), normal(u, v), {u, v});
            }
        }
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                // With 3 columns and first at 0, row 1, column 0 has i = 4 and the quad 4, 5, 9,
                // 8.
                const int i = first + r * (columns + 1) + c;
                quad(i, i + 1, i + columns + 2, i + columns + 1);
            }
        }
    }
    std::shared_ptr<Mesh> done() {
        // Degenerate triangles at the poles carry zero area; drop them.
        auto& t = mesh->triangles;
        const auto& v = mesh->vertices;
        // Only triangles are filtered; the vertices stay, so the remaining indices still hold.
        std::vector<int> kept;
        kept.reserve(t.size());
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            if (cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]).length_squared() > 0.0f) {
                kept.insert(kept.end(), {t[i], t[i + 1], t[i + 2]});
            }
        }
        t = std::move(kept);
        mesh->mark_changed();
        return mesh;
    }
};

// A point on a circle about the y axis: u 0 lies on +z, 0.25 on +x.
Vec3 ring(float u, float radius, float y) {
    const float a = u * 2.0f * kPi;
    return {std::sin(a) * radius, y, std::cos(a) * radius};
}

}  // namespace

std::shared_ptr<Mesh> make_sphere_mesh(float radius, int segments, int rings) {
    // Three segments are the fewest that enclose a volume, and two rings leave one row of vertices
    // between the poles.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    auto dir = [](float u, float v) {
        const float polar = v * kPi;  // 0 at the bottom
        return ring(u, std::sin(polar), -std::cos(polar));
    };
    b.surface(
        segments, rings, [&](float u, float v) { return dir(u, v) * radius; }, dir);
    return b.done();
}

std::shared_ptr<Mesh> make_box_mesh(Vec3 size) {
    Builder b;
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    for (int axis = 0; axis < 3; ++axis) {
        // Each face has four vertices of its own, 24 in all, so normals do not blend across the
        // edges. Both signs use the same corner order; triangle() turns the faces that come out
        // backwards.
        for (float sign : {-1.0f, 1.0f}) {
            const Vec3 n = axes[axis] * sign;
            const Vec3 s = axes[(axis + 1) % 3];
            const Vec3 t = axes[(axis + 2) % 3];
            const Vec3 c = scale(n, h);
            const Vec3 hs = scale(s, h), ht = scale(t, h);
            const int a = b.add(c - hs - ht, n, {0, 0});
            const int bb = b.add(c + hs - ht, n, {1, 0});
            const int cc = b.add(c + hs + ht, n, {1, 1});
            const int d = b.add(c - hs + ht, n, {0, 1});
            b.quad(a, bb, cc, d);
        }
    }
    return b.done();
}

// A fan around a centre vertex. The rim does not share the side's vertices, because its normals
// point along y rather than outwards.
static void add_cap(Builder& b, float radius, float y, float facing, int segments) {
    const Vec3 n{0, facing, 0};
    const int centre = b.add({0, y, 0}, n, {0.5f, 0.5f});
    const int first = centre + 1;
    for (int i = 0; i <= segments; ++i) {
        const float u = float(i) / float(segments);
        const Vec3 p = ring(u, radius, y);
        b.add(p, n, {0.5f + p.x / (2 * radius), 0.5f + p.z / (2 * radius)});
    }
    for (int i = 0; i < segments; ++i) b.triangle(centre, first + i, first + i + 1);
}

std::shared_ptr<Mesh> make_cylinder_mesh(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Builder b;
    const float h = height * 0.5f;
    b.surface(
        segments, 1, [&](float u, float v) { return ring(u, radius, -h + v * height); },
        [&](float u, float) { return ring(u, 1.0f, 0.0f); });
    add_cap(b, radius, h, 1.0f, segments);
    add_cap(b, radius, -h, -1.0f, segments);
    return b.done();
}

std::shared_ptr<Mesh> make_capsule_mesh(float radius, float height, int segments, int cap_rings) {
    segments = std::max(segments, 3);
    cap_rings = std::max(cap_rings, 2);
    Builder b;
    // Height 2 and radius 0.5 leave 0.5; a height below twice the radius gives 0, which makes a
    // sphere.
    const float half_body = std::max(height * 0.5f - radius, 0.0f);
    // One sweep from the bottom pole to the top: cap rings, the body, cap rings.
    const int rows = 2 * cap_rings + 1;
    // With 8 cap rings, rows 8 and 9 both lie at pi/2, one around each cap's centre, and the body
    // is the band between them.
    auto polar_of = [&](int row) -> float {  // 0..pi; the body row keeps pi/2 at both ends
        if (row <= cap_rings) return float(row) / float(cap_rings) * kPi * 0.5f;
        return kPi * 0.5f + float(row - cap_rings - 1) / float(cap_rings) * kPi * 0.5f;
    };
    auto centre_of = [&](int row) { return row <= cap_rings ? -half_body : half_body; };
    b.surface(
        segments, rows,
        [&](float u, float v) {
            // v * rows may land just under a whole number, and truncating it would pick the row
            // below.
            const int row = static_cast<int>(std::lround(v * float(rows)));
            const float polar = polar_of(row);
            return ring(u, std::sin(polar) * radius, centre_of(row) - std::cos(polar) * radius);
        },
        [&](float u, float v) {
            const float polar = polar_of(static_cast<int>(std::lround(v * float(rows))));
            return ring(u, std::sin(polar), -std::cos(polar));
        });
    return b.done();
}

std::shared_ptr<Mesh> make_plane_mesh(float size) {
    Builder b;
    const float h = size * 0.5f;
    const Vec3 n = Vec3::up();
    // In this order the cross product points down, so triangle() swaps two corners of each half to
    // face up.
    const int a = b.add({-h, 0, -h}, n, {0, 0});
    const int c = b.add({h, 0, -h}, n, {1, 0});
    const int d = b.add({h, 0, h}, n, {1, 1});
    const int e = b.add({-h, 0, h}, n, {0, 1});
    b.quad(a, c, d, e);
    return b.done();
}

}  // namespace eng
