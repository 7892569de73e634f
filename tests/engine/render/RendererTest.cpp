/*
 * Runs the renderer's bookkeeping and its software-visible results on a headless engine, so it
 * needs no window or graphics context. The fixture loads an empty scene and keeps a pointer to it,
 * and each test then adds nodes with cameras, lights or meshes. The components register with the
 * renderer, which the tests question either directly or after running frames. Pixel checks draw
 * into a small RenderTarget, make it the active target and read it back, in that order, because
 * read_pixels takes its data from the active target.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/TempDir.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/image/Image.h"

namespace eng {
namespace {

// Members are built in this order and destroyed in reverse: the engine needs the directory's path,
// and the renderer reference points into the engine.
struct RendererTest : ::testing::Test {
    test::TempDir dir;
    Engine engine{EngineConfig::headless(dir.path())};
    Scene* scene = nullptr;
    Renderer& renderer = engine.get<Renderer>();

    void SetUp() override {
        // The builder adds nothing; it just hands out the scene. The load is carried out by
        // apply_pending, so without that call scene would still be null when the test body starts.
        engine.scenes().register_scene("S", [this](Scene& s) { scene = &s; });
        engine.scenes().load("S");
        engine.scenes().apply_pending();
    }
    // The renderer's list may hold null slots where a component has signed out, so its size is not
    // the number of live meshes.
    size_t live_meshes() const {
        size_t n = 0;
        for (auto* m : renderer.mesh_renderers()) n += m != nullptr;
        return n;
    }
};

TEST_F(RendererTest, HeadlessRunsGetTheNullRendererAtTheConfiguredSize) {
    EXPECT_TRUE(renderer.is_null());
    EXPECT_EQ(renderer.screen_width(), 1280);
    EXPECT_EQ(renderer.screen_height(), 720);
}

TEST_F(RendererTest, ComponentsSignInWhenAwakeAndOutWhenDestroyed) {
    Node& a = scene->create_node("A");
    a.add_component<MeshRenderer>();
    Node& hidden = scene->create_node("Hidden");
    hidden.set_active(false);
    hidden.add_component<MeshRenderer>();
    EXPECT_EQ(live_meshes(), 1u);  // the inactive one has not woken yet
    hidden.set_active(true);
    EXPECT_EQ(live_meshes(), 2u);
    engine.destroy(a);
    // destroy() is followed by a frame before counting, since removal is checked at the end of
    // that frame and not straight after the call.
    engine.run_frames(1);
    EXPECT_EQ(live_meshes(), 1u);
    // Many come and go (course rebuilds) without the lists growing for ever.
    Node& course = scene->create_node("Course");
    // Five rounds of 100 pieces add 500 entries in total. A list that never dropped its empty
    // slots would pass 500, so the bound of 300 below proves that slots are reclaimed between
    // rounds.
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 100; ++i) course.create_child("piece").add_component<MeshRenderer>();
        course.detach_children();
        engine.run_frames(1);
    }
    EXPECT_EQ(live_meshes(), 1u);
    EXPECT_LT(renderer.mesh_renderers().size(), 300u);
}

TEST_F(RendererTest, MainLightIsTheFirstActiveEnabledOne) {
    EXPECT_EQ(renderer.main_light(), nullptr);
    Light& off = scene->create_node("Off").add_component<Light>();
    off.set_enabled(false);
    Light& on = scene->create_node("On").add_component<Light>();
    EXPECT_EQ(renderer.main_light(), &on);
    // The light created first wins as soon as it is enabled, so the order is that of creation and
    // not of enabling.
    off.set_enabled(true);
    EXPECT_EQ(renderer.main_light(), &off);
}

TEST_F(RendererTest, FrameDrawsEnabledCamerasByDepth) {
    // Each camera paints its own colour over the whole shared target; the last one to
    // draw is the one left.
    RenderTarget target(4, 4);
    auto add = [&](const char* name, float depth, Color c) -> Camera& {
        Camera& cam = scene->create_node(name).add_component<Camera>();
        cam.depth = depth;
        cam.clear_mode = ClearMode::SolidColour;
        cam.background = c;
        cam.target = &target;
        return cam;
    };
    // The cameras are created in the opposite order to their depths, so creation order would leave
    // green. By depth, green (-1) draws first and red (5) covers it. Blue has the highest depth
    // and would win if its camera were not disabled.
    add("late", 5, Color::red());
    add("early", -1, Color::green());
    Camera& off = add("off", 9, Color::blue());
    off.set_enabled(false);
    engine.run_frames(1);
    EXPECT_EQ(renderer.last_frame_stats().cameras, 2);
    renderer.set_active_target(&target);
    Image img(1, 1, 4);
    renderer.read_pixels(2, 2, 1, 1, img);
    EXPECT_EQ(img.pixel(0, 0)[0], 255);
    EXPECT_EQ(img.pixel(0, 0)[1], 0);
    // Rendering by hand works on a disabled camera too.
    off.render();
    renderer.read_pixels(2, 2, 1, 1, img);
    EXPECT_EQ(img.pixel(0, 0)[2], 255);
    EXPECT_EQ(img.pixel(0, 0)[0], 0);
}

TEST_F(RendererTest, TemporaryTargetsAreReusedOnceReleased) {
    RenderTarget* a = renderer.get_temporary_target(64, 32);
    RenderTarget* b = renderer.get_temporary_target(64, 32);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->width(), 64);
    EXPECT_EQ(a->height(), 32);
    renderer.set_active_target(a);
    renderer.release_temporary_target(a);
    EXPECT_EQ(renderer.active_target(), nullptr);  // a released target is never read
    // A request of the same size gets the released target back, while b is still held and must not
    // be handed out twice.
    EXPECT_EQ(renderer.get_temporary_target(64, 32), a);
}

TEST_F(RendererTest, ReadBackCutsWhatLiesOutsideTheTarget) {
    RenderTarget target(4, 4);
    Camera& cam = scene->create_node("C").add_component<Camera>();
    cam.clear_mode = ClearMode::SolidColour;
    cam.background = Color::white();
    cam.target = &target;
    cam.render();
    renderer.set_active_target(&target);
    Image img(4, 4, 3);
    // The rectangle covers target columns 2 to 5 and rows -2 to 1, counted from the bottom. Just
    // columns 2 and 3 and rows 0 and 1 exist, which gives a 2 x 2 white block at the image's top
    // left.
    renderer.read_pixels(2, -2, 4, 4, img);  // the right half and the lower half lie outside
    // Image rows run top-down: rows 0..1 are target rows 1..0, rows 2..3 lie below it.
    EXPECT_EQ(img.pixel(0, 0)[0], 255);
    EXPECT_EQ(img.pixel(1, 1)[0], 255);
    // Image (2, 0) stands for target (4, 1), one column past the right edge, and (0, 2) for target
    // (2, -1), one row below the bottom. Both must read as 0.
    EXPECT_EQ(img.pixel(2, 0)[0], 0);
    EXPECT_EQ(img.pixel(0, 2)[0], 0);
}

}  // namespace
}  // namespace eng
