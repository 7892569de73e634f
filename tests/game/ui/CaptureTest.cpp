/*
 * Checks that a capture writes an image file of the right size, format and colours, and that the
 * camera's and renderer's targets are put back afterwards. One scene builder serves two fixtures:
 * the headless one covers sizes, file handling and failure, the GL one compares really rendered
 * pixels. The tests read the written file back to judge the result. One headless test instead
 * covers the main camera's screen rectangle and the hidden ad panel.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTestUtil.h"
#include "engine/ui/Canvas.h"
#include "game/play/CanvasScript.h"
#include "game/ui/CameraAspect.h"
#include "game/ui/Capture.h"

namespace game {
namespace {

using eng::Color;
using eng::Image;
using eng::Rect;
using eng::RenderTarget;

// A scene with a capture camera, in a headless engine (null renderer) or, with GL, a real
// one; the test bodies are the same.
struct CaptureScene {
    // These pointers are null until build() has run, and they refer to components that belong to
    // the scene's node.
    eng::Scene* scene = nullptr;
    eng::Camera* camera = nullptr;
    Capture* capture = nullptr;

    void build(eng::Scene& s) {
        scene = &s;
        eng::Node& n = s.create_node("Capture Camera");
        n.set_position({0, 0, -5});
        camera = &n.add_component<eng::Camera>();
        camera->clear_mode = eng::ClearMode::SolidColour;
        // A known plain background lets the tests recognise it by its red 30 and blue 90.
        camera->background = Color::rgb8(30, 60, 90);
        // Switched off so that ordinary frames do not draw with it; Take is handed the camera
        // explicitly.
        camera->set_enabled(false);
        capture = &n.add_component<Capture>();
    }
};

struct HeadlessCapture : ::testing::Test {
    eng::test::TempDir dir;
    // Built from dir, so dir must stay declared above it.
    eng::Engine engine{eng::EngineConfig::headless(dir.path())};
    CaptureScene cs;

    void SetUp() override {
        engine.scenes().register_scene("Edit", [this](eng::Scene& s) { cs.build(s); });
        engine.scenes().load("Edit");
        // Loading is deferred. Applying it here fills cs before the test body starts.
        engine.scenes().apply_pending();
    }
    eng::Renderer& renderer() { return engine.get<eng::Renderer>(); }
};

TEST_F(HeadlessCapture, FractionalRectangleGivesAnImageRoundedUpAndRestoresTargets) {
    // Two different targets, so that mixing up the camera's own and the renderer's active one
    // would be noticed.
    RenderTarget own(8, 8), active(8, 8);
    cs.camera->target = &own;
    renderer().set_active_target(&active);
    const auto base = (dir.path() / "slot0").string();
    cs.capture->Take(*cs.camera, Rect{10.2f, 20.7f, 100.3f, 50.5f}, base, false,
                     Capture::Format::JPG);
    EXPECT_EQ(cs.camera->target, &own);
    EXPECT_EQ(renderer().active_target(), &active);
    const Image jpg = eng::read_jpeg(base + ".jpg");
    EXPECT_EQ(jpg.width(), 101);
    // The size comes from width and height alone: 100.3 gives 101 and 50.5 gives 51. Counting the
    // rows touched between 20.7 and 71.2 would give 52.
    EXPECT_EQ(jpg.height(), 51);
    EXPECT_FALSE(std::filesystem::exists(base + ".png"));
    // The camera's background fills the picture.
    EXPECT_NEAR(jpg.pixel(50, 25)[0], 30, 3);
    // JPEG is lossy, hence a margin instead of an exact match.
    EXPECT_NEAR(jpg.pixel(50, 25)[2], 90, 3);
}

TEST_F(HeadlessCapture, PngKeepsAlphaWhenAskedAndReplacesAnOldFile) {
    const auto base = (dir.path() / "shot").string();
    { std::ofstream(base + ".png") << "old contents that are not an image"; }
    // The base has no extension; the format adds it, so this lands on the old file written above.
    cs.capture->Take(*cs.camera, Rect{0, 0, 16, 9}, base, true, Capture::Format::PNG);
    const Image rgba = eng::read_png(base + ".png");
    EXPECT_EQ(rgba.channels(), 4);
    EXPECT_EQ(rgba.width(), 16);
    EXPECT_EQ(rgba.pixel(3, 3)[3], 255);
    // The same path without alpha: the four-channel file must give way to one with three channels.
    cs.capture->Take(*cs.camera, Rect{0, 0, 16, 9}, base, false, Capture::Format::PNG);
    EXPECT_EQ(eng::read_png(base + ".png").channels(), 3);
}

TEST_F(HeadlessCapture, WriteErrorsReachTheCallerWithTargetsRestored) {
    RenderTarget own(8, 8);
    cs.camera->target = &own;
    // The parent folder does not exist, so the file cannot be written.
    const auto base = (dir.path() / "no such folder" / "slot1").string();
    EXPECT_THROW(
        cs.capture->Take(*cs.camera, Rect{0, 0, 10, 10}, base, false, Capture::Format::JPG),
        std::runtime_error);
    // The targets must be put back even when an exception leaves Take; otherwise the camera would
    // go on drawing into a temporary target.
    EXPECT_EQ(cs.camera->target, &own);
    EXPECT_EQ(renderer().active_target(), nullptr);
}

TEST_F(HeadlessCapture, CameraAspectFillsTheScreenAndHidesTheAdPanel) {
    eng::Node& canvas = cs.scene->create_node("Canvas");
    canvas.set_active(false);  // the HUD wakes with its controls in place
    eng::Node& panel = canvas.create_child("AdPanel");
    eng::Node& other = canvas.create_child("Button_Menu");
    canvas.add_component<eng::Canvas>();
    canvas.add_component<CanvasScript>();
    canvas.set_active(true);
    eng::Node& cam_node = cs.scene->create_node("Main Camera");
    eng::Camera& cam = cam_node.add_component<eng::Camera>();
    // Deliberately not the full screen, so the change made by CameraAspect can be seen.
    cam.rect = {0.1f, 0.1f, 0.5f, 0.5f};
    cam_node.add_component<CameraAspect>();
    engine.run_frames(1);
    EXPECT_EQ(cam.rect, (Rect{0, 0, 1, 1}));
    EXPECT_FALSE(panel.active_self());
    EXPECT_TRUE(other.active_self());
    EXPECT_EQ(CameraAspect::calcAspect(), (Rect{0, 0, 1, 1}));
}

struct GlCapture : eng::test::GlFixture {
    CaptureScene cs;
};

TEST_F(GlCapture, TakesTheRenderedPictureAndLeavesTheScreenAlone) {
    open(320, 240);
    REQUIRE_GL();
    cs.build(*scene);
    add_mesh("Box", eng::make_box_mesh({1, 1, 1}), eng::Material::flat(Color::rgb8(240, 40, 40)),
             {0, 0, 0});
    // The thumbnail camera leaves the editing markers out.
    const int edit = eng::layer_from_name("EDIT");
    cs.camera->hide_layer(edit);
    // At z = -2 the marker stands between the camera at -5 and the box at 0. Were its layer not
    // hidden, the middle pixel would be green instead of red.
    add_mesh("Marker", eng::make_box_mesh({0.5f, 0.5f, 0.5f}),
             eng::Material::flat(Color::rgb8(0, 255, 0)), {0, 0, -2})
        .node()
        .set_layer(edit);
    // A centred square of 100.5 px: the box fills its middle, the background its corners.
    const auto base = (dir.path() / "thumb").string();
    // The square runs from 110 to 210.5 across and from 70 to 170.5 down, about the middle of the
    // 320 x 240 screen; 100.5 rounds up to 101.
    cs.capture->Take(*cs.camera, Rect{110, 70, 100.5f, 100.5f}, base, false, Capture::Format::PNG);
    const Image png = eng::read_png(base + ".png");
    ASSERT_EQ(png.width(), 101);
    ASSERT_EQ(png.height(), 101);
    const uint8_t* mid = png.pixel(50, 50);
    // PNG is lossless and the material flat, so the colour can be compared exactly; the JPEG below
    // needs a margin.
    EXPECT_EQ(mid[0], 240);
    EXPECT_EQ(mid[1], 40);
    const uint8_t* corner = png.pixel(1, 1);
    EXPECT_EQ(corner[0], 30);
    EXPECT_EQ(corner[2], 90);

    cs.capture->Take(*cs.camera, Rect{110, 70, 100.5f, 100.5f}, base, false, Capture::Format::JPG);
    const Image jpg = eng::read_jpeg(base + ".jpg");
    EXPECT_EQ(jpg.width(), 101);
    EXPECT_NEAR(jpg.pixel(50, 50)[0], 240, 8);
    // Both targets were null before the captures and must be null again, or later drawing would
    // miss the screen.
    EXPECT_EQ(cs.camera->target, nullptr);
    EXPECT_EQ(renderer().active_target(), nullptr);
}

}  // namespace
}  // namespace game
