#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Primitives.h"
#include "engine/render/RenderTestUtil.h"

namespace eng::test {
namespace {

using GroundShadow = GlFixture;

int brightness(const uint8_t* p) {
    return p[0] + p[1] + p[2];
}

// A rail's tube: a thin cylinder whose far form says how thin it is, as the course's do.
std::shared_ptr<Mesh> rail_tube(float radius, float length) {
    auto mesh = make_cylinder_mesh(radius, length, 10);
    MeshFarForm& far = mesh->far_form;
    far.triangles = mesh->triangles;
    far.fine_ends = {static_cast<int>(mesh->triangles.size())};
    far.coarse_ends = {static_cast<int>(far.triangles.size())};
    far.detail = 2.0f * radius;
    return mesh;
}

// Along a straight rail's shadow on the ground there is no gap wider than the rail: every
// step of one rail width along it finds shadowed ground within a pixel or two, at the
// sizes a player's screen has, with a shadow map fitted around a course-sized area.
TEST_F(GroundShadow, AThinRailCastsAnUnbrokenShadow) {
    struct Size {
        int w, h;
    };
    for (const Size size : {Size{1280, 720}, Size{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
        open(size.w, size.h);
        REQUIRE_GL();
        Camera& cam = add_camera({0, 10, -16}, {0, 0, 2});
        Light& sun = add_sun({50, -30, 0});
        sun.shadow_strength = 1.0f;
        Material ground = Material::plastic(Color::rgb8(200, 192, 176));
        ground.roughness = 0.9f;
        ground.flat_ground = true;
        add_mesh("Ground", make_plane_mesh(100), ground, {}).cast_shadows = false;
        constexpr float kRadius = 0.02f;
        MeshRenderer& rail = add_mesh("Rail", rail_tube(kRadius, 10.0f),
                                      Material::plastic(Color::rgb8(38, 92, 215)), {0, 2, 2});
        rail.node().set_euler_angles({90, 45, 0});  // lying across the view, diagonally
        // Posts at the corners of a course-sized area, which the shadow map must cover.
        for (const float x : {-20.0f, 20.0f}) {
            add_mesh("Post", make_box_mesh({0.2f, 1, 0.2f}), ground, {x, 0.5f, x});
        }
        engine->frame(1.0f / 60);
        engine->frame(1.0f / 60);
        const Image img = grab_screen();

        const Vec3 light = sun.node().forward();
        const Vec3 along = rail.node().up();  // the cylinder's own axis
        const Vec3 across = normalize(cross(along, Vec3::up()));
        auto onto_ground = [&](Vec3 p) { return p - light * (p.y / light.y); };
        auto darkest_near = [&](Vec3 world) {
            const Vec3 s = cam.world_to_screen(world);
            int best = 3 * 255;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    const int x = std::clamp(int(s.x) + dx, 0, size.w - 1);
                    const int y = std::clamp(int(s.y) + dy, 0, size.h - 1);
                    best = std::min(best, brightness(at_bottom_left(img, x, y)));
                }
            }
            return best;
        };
        const Vec3 centre = rail.node().position();
        int gaps = 0, steps = 0;
        for (float t = -4.0f; t <= 4.0f; t += 2.0f * kRadius, ++steps) {
            const Vec3 shadow = onto_ground(centre + along * t);
            const Vec3 s = cam.world_to_screen(shadow + across * 0.5f);
            const int open_ground = brightness(at_bottom_left(img, int(s.x), int(s.y)));
            if (darkest_near(shadow) > open_ground * 85 / 100) ++gaps;
        }
        EXPECT_EQ(gaps, 0) << "of " << steps << " steps along the shadow";
        engine.reset();
    }
}

}  // namespace
}  // namespace eng::test
