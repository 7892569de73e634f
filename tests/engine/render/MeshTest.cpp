#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace eng {
namespace {

void expect_near(Vec3 a, Vec3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Mesh, NormalsOfAFlatQuadPointToItsClockwiseFront) {
    // Seen from above (looking down -y, +z up the page, +x right), a-b-c runs clockwise.
    Mesh m;
    m.vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, {5, 5, 5}};
    m.triangles = {0, 1, 2, 0, 2, 3};
    m.recalculate_normals();
    ASSERT_EQ(m.normals.size(), 5u);
    for (int i = 0; i < 4; ++i) expect_near(m.normals[i], {0, 1, 0});
    // A vertex no triangle uses has no direction.
    EXPECT_EQ(m.normals[4], Vec3::zero());
}

TEST(Mesh, SmoothNormalsOfATinyTubePointAwayFromItsAxis) {
    // Rings of ten around the z axis at the course's tube radius, triangles as the course
    // builder makes them: (a, c, a + 10) and (c, c + 10, a + 10).
    constexpr float kRadius = 0.02f;
    Mesh m;
    for (int ring = 0; ring < 3; ++ring) {
        for (int j = 0; j < 10; ++j) {
            m.vertices.push_back(rotate_about({0, kRadius, 0}, {0, 0, 1}, 36.0f * j) +
                                 Vec3{0, 0, 0.1f * ring});
        }
    }
    for (int s = 0; s < 20; s += 10) {
        for (int j = 0; j < 10; ++j) {
            const int a = s + j, c = j == 9 ? s : s + j + 1;
            m.triangles.insert(m.triangles.end(), {a, c, a + 10, c, c + 10, a + 10});
        }
    }
    m.recalculate_normals();
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        const Vec3 radial = normalize(Vec3{m.vertices[i].x, m.vertices[i].y, 0});
        EXPECT_GT(dot(m.normals[i], radial), 0.95f) << i;
        EXPECT_NEAR(m.normals[i].length(), 1.0f, 1e-5f);
    }
}

TEST(Mesh, EveryChangeMovesTheVersion) {
    Mesh m;
    const uint64_t v0 = m.version();
    m.set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    const uint64_t v1 = m.version();
    m.set_triangles({0, 1, 2});
    const uint64_t v2 = m.version();
    m.recalculate_normals();
    const uint64_t v3 = m.version();
    m.vertices[0].x = 2;
    m.mark_changed();
    EXPECT_LT(v0, v1);
    EXPECT_LT(v1, v2);
    EXPECT_LT(v2, v3);
    EXPECT_LT(v3, m.version());
}

TEST(Mesh, ValidityAndBounds) {
    Mesh m;
    m.vertices = {{-1, 2, 0}, {3, -4, 5}, {0, 0, -6}};
    m.triangles = {0, 1, 2};
    EXPECT_TRUE(m.is_valid());
    expect_near(m.bounds_min(), {-1, -4, -6});
    expect_near(m.bounds_max(), {3, 2, 5});
    m.triangles = {0, 1, 3};
    EXPECT_FALSE(m.is_valid());
    m.triangles = {0, 1};
    EXPECT_FALSE(m.is_valid());
    m.triangles = {0, -1, 2};
    EXPECT_FALSE(m.is_valid());
    // A far form holds in range too, and its sections cover both lists.
    m.triangles = {0, 1, 2};
    m.far_form = {{0, 1, 2}, {3}, {3}, 0.1f};
    EXPECT_TRUE(m.is_valid());
    m.far_form.triangles = {0, 1, 3};
    EXPECT_FALSE(m.is_valid());
    m.far_form = {{0, 1, 2}, {3}, {0}, 0.1f};  // the coarse triangle in no section
    EXPECT_FALSE(m.is_valid());
    m.far_form = {{0, 1, 2}, {}, {}, 0.1f};  // triangles without sections
    EXPECT_FALSE(m.is_valid());
    m.far_form = {};
    m.triangles = {0, -1, 2};
    // Out-of-range triangles are skipped rather than read out of bounds.
    m.recalculate_normals();
    EXPECT_EQ(m.normals.size(), 3u);
}

struct PrimitiveCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    Vec3 size;  // extent of the bounds
};

class Primitive : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitive, IsClosedOutwardFacingAndOfTheRightSize) {
    const auto mesh = GetParam().make();
    ASSERT_TRUE(mesh->is_valid());
    ASSERT_GT(mesh->triangle_count(), 0u);
    ASSERT_EQ(mesh->normals.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->uvs.size(), mesh->vertices.size());
    expect_near(mesh->bounds_max() - mesh->bounds_min(), GetParam().size, 1e-4f);
    const auto& v = mesh->vertices;
    const auto& t = mesh->triangles;
    for (size_t i = 0; i < t.size(); i += 3) {
        const Vec3 face = cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        const Vec3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
        // The shapes are convex around the origin: every face looks away from it.
        EXPECT_GT(dot(face, centre), 0.0f) << GetParam().name << " triangle " << i / 3;
        EXPECT_GT(dot(face, mesh->normals[t[i]]), 0.0f) << GetParam().name;
    }
    for (const Vec3& n : mesh->normals) EXPECT_NEAR(n.length(), 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Primitive,
    ::testing::Values(
        PrimitiveCase{"sphere", [] { return make_sphere_mesh(0.5f); }, {1, 1, 1}},
        PrimitiveCase{"box",
                      [] {
                          return make_box_mesh({1, 2, 3});
                      },
                      {1, 2, 3}},
        PrimitiveCase{"cylinder", [] { return make_cylinder_mesh(0.5f, 2.0f); }, {1, 2, 1}},
        PrimitiveCase{"capsule", [] { return make_capsule_mesh(0.5f, 2.0f); }, {1, 2, 1}},
        PrimitiveCase{"short capsule", [] { return make_capsule_mesh(0.5f, 0.4f); }, {1, 1, 1}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& c : n) {
            if (c == ' ') c = '_';
        }
        return n;
    });

}  // namespace
}  // namespace eng
