/*
 * Checks how a camera maps between world space and screen pixels, how its viewport falls on the
 * screen or a render target, and which settings and layers it carries. The fixture starts a
 * headless engine and loads one scene, into which each test puts its cameras at a given pose.
 * Screen points count pixels from the bottom left and carry the distance along the view as z.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/TempDir.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

namespace eng {
namespace {

// The null renderer's screen is the configured window size: 1280 x 720.
struct CameraTest : ::testing::Test {
    // Declared before the engine because the engine's configuration takes its path; members are
    // destroyed in reverse, so the folder also outlives the engine.
    test::TempDir dir;
    Engine engine{EngineConfig::headless(dir.path())};
    Scene* scene = nullptr;

    void SetUp() override {
        // The callback hands the scene to the fixture. All three calls come before any use of
        // camera(), which dereferences `scene`.
        engine.scenes().register_scene("S", [this](Scene& s) { scene = &s; });
        engine.scenes().load("S");
        engine.scenes().apply_pending();
    }
    Camera& camera(Vec3 pos, Vec3 euler) {
        Node& n = scene->create_node("Cam");
        n.set_position(pos);
        n.set_euler_angles(euler);
        return n.add_component<Camera>();
    }
};

void expect_near(Vec3 a, Vec3 b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, PointsAheadLandInTheMiddleAndDepthIsDistanceAlongTheView) {
    Camera& c = camera({1, 2, 3}, {0, 90, 0});  // looking along +x
    expect_near(c.world_to_screen({11, 2, 3}), {640, 360, 10}, 1e-3f);
    // Up in the world is up on the screen; +z is to the left when looking along +x.
    EXPECT_GT(c.world_to_screen({11, 3, 3}).y, 360.0f);
    EXPECT_LT(c.world_to_screen({11, 2, 4}).x, 640.0f);
    // The top edge of the view at distance d is d * tan(fov / 2) above the axis.
    const float half = 10.0f * std::tan(30.0f * kDegToRad);
    // With half = 10 * tan(30) = 5.77 the point meets the top row, y = 720, which also pins the
    // default field of view at 60 degrees from bottom to top.
    expect_near(c.world_to_screen({11, 2 + half, 3}), {640, 720, 10}, 1e-2f);
}

struct CameraSetup {
    const char* name;
    Vec3 position;
    Vec3 euler;
    bool orthographic;
    Rect viewport;
};

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
    const CameraSetup setups[] = {
        {"plain", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}},
        {"turned", {3, 5, -7}, {35, 120, 10}, false, {0, 0, 1, 1}},
        {"viewport", {-2, 1, 4}, {10, -60, 0}, false, {0.25f, 0.1f, 0.5f, 0.6f}},
        {"orthographic", {1, 8, 1}, {90, 0, 0}, true, {0, 0, 1, 1}},
    };
    // Pixel x and y with a depth. In the "viewport" setup the camera's rectangle is 640 x 432
    // pixels from (320, 72), so (0, 0) and (1279, 719) lie outside it and the mapping has to hold
    // there too.
    const Vec3 screens[] = {{0, 0, 1}, {640, 360, 10}, {1279, 719, 0.5f}, {100.5f, 650, 37}};
    for (const CameraSetup& s : setups) {
        Camera& c = camera(s.position, s.euler);
        c.orthographic = s.orthographic;
        c.rect = s.viewport;
        for (const Vec3& p : screens) {
            SCOPED_TRACE(s.name);
            const Vec3 world = c.screen_to_world(p);
            // The tolerance grows with depth because float error does: 0.074 at depth 37, but
            // never less than 0.002.
            expect_near(c.world_to_screen(world), p, 2e-3f * std::max(1.0f, p.z));
            expect_near(c.screen_to_world(c.world_to_screen(world)), world, 1e-3f * p.z + 1e-3f);
        }
    }
}

TEST_F(CameraTest, ViewportAndTargetSetThePixelRectangle) {
    Camera& c = camera({0, 0, 0}, {0, 0, 0});
    c.rect = {0.5f, 0.25f, 0.5f, 0.5f};
    // 0.5 * 1280 = 640 and 0.25 * 720 = 180 give the corner; half of each side gives the size.
    EXPECT_EQ(c.pixel_rect(), (Rect{640, 180, 640, 360}));
    // A viewport hanging off the edge is cut to the screen.
    c.rect = {0.75f, -0.5f, 0.5f, 1.0f};
    // Across, 960 to 1600 is cut at 1280 and leaves 320; upwards, -360 to 360 is cut at 0 and
    // leaves 360.
    EXPECT_EQ(c.pixel_rect(), (Rect{960, 0, 320, 360}));
    RenderTarget target(200, 100);
    c.target = &target;
    c.rect = {0, 0, 1, 1};
    // With a target set, its own 200 x 100 pixels take the place of the screen's, for the aspect
    // and the projection as well.
    EXPECT_EQ(c.pixel_rect(), (Rect{0, 0, 200, 100}));
    EXPECT_FLOAT_EQ(c.aspect(), 2.0f);
    expect_near(c.world_to_screen({0, 0, 5}), {100, 50, 5}, 1e-3f);
}

TEST_F(CameraTest, CopyFromTakesEverySettingThePoseAndTheLayer) {
    Camera& a = camera({1, 2, 3}, {10, 20, 30});
    RenderTarget target(64, 64);
    a.field_of_view = 42;
    a.near_clip = 0.5f;
    a.far_clip = 77;
    a.orthographic = true;
    a.orthographic_size = 3;
    a.clear_mode = ClearMode::SolidColour;
    a.background = Color::red();
    a.rect = {0.1f, 0.2f, 0.3f, 0.4f};
    a.culling_mask = 0x5;
    a.depth = 7;
    a.target = &target;
    a.node().set_layer(3);
    Camera& b = camera({0, 0, 0}, {0, 0, 0});
    // Differs from the source, which stays enabled, so a copied flag would show below.
    b.set_enabled(false);
    b.copy_from(a);
    EXPECT_EQ(b.field_of_view, 42);
    EXPECT_EQ(b.near_clip, 0.5f);
    EXPECT_EQ(b.far_clip, 77);
    EXPECT_TRUE(b.orthographic);
    EXPECT_EQ(b.orthographic_size, 3);
    EXPECT_EQ(b.clear_mode, ClearMode::SolidColour);
    EXPECT_EQ(b.background, Color::red());
    EXPECT_EQ(b.rect, a.rect);
    EXPECT_EQ(b.culling_mask, 0x5u);
    EXPECT_EQ(b.depth, 7);
    EXPECT_EQ(b.target, &target);
    EXPECT_EQ(b.node().layer(), 3);
    expect_near(b.node().position(), {1, 2, 3}, 1e-5f);
    EXPECT_LT(angle_between(b.node().rotation(), a.node().rotation()), 1e-3f);
    // Being switched off is the copy's own business.
    EXPECT_FALSE(b.enabled());
    // Same settings, same projection.
    const Vec3 p{2, 3, 9};
    expect_near(b.world_to_screen(p), a.world_to_screen(p), 1e-4f);
}

TEST_F(CameraTest, CullingMaskByLayerName) {
    Camera& c = camera({0, 0, 0}, {0, 0, 0});
    const int edit = layer_from_name("EDIT");
    EXPECT_TRUE(c.sees_layer(edit));
    c.hide_layer(edit);
    EXPECT_FALSE(c.sees_layer(edit));
    // Hiding one layer must leave the other bits of the mask alone.
    EXPECT_TRUE(c.sees_layer(0));
    c.show_layer(edit);
    EXPECT_TRUE(c.sees_layer(edit));
}

}  // namespace
}  // namespace eng
