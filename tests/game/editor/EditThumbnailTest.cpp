/*
 * Saves a course from the running editor and checks the picture written with it. The fixture
 * starts an engine with a real renderer and loads the Edit scene. The test puts a bright box in
 * front of the first course camera, saves slot 1, reads the JPEG back and compares it with a
 * second capture made through the main camera at the same pose.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/TempDir.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/render/image/Image.h"
#include "game/editor/Edit.h"
#include "game/editor/SlotSave.h"
#include "game/model/ModelStorage.h"
#include "game/model/SaveData.h"
#include "game/scenes/Scenes.h"
#include "game/ui/Capture.h"

namespace game {
namespace {

// The editor drawn for real on the offscreen video driver, 960 x 540.
class EditThumbnail : public testing::Test {
  protected:
    void SetUp() override {
        // The last argument of 0 keeps a video driver that is already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        eng::EngineConfig c;
        c.data_dir = dir.path();
        c.window_width = 960;
        c.window_height = 540;
        c.vsync = false;
        c.echo_log = false;
        engine = std::make_unique<eng::Engine>(c);
        // Skipping here also skips the test body, so edit is not used while it is still null.
        // TearDown runs all the same.
        if (engine->get<eng::Renderer>().is_null()) GTEST_SKIP() << "no OpenGL context";
        attach_model_storage(*engine);
        register_scenes(*engine);
        engine->scenes().load("Edit");
        engine->run_frames(3);
        edit = engine->scenes().find("Script")->get_component<Edit>();
        ASSERT_NE(edit, nullptr);
    }
    void TearDown() override { SaveData::detach(); }

    // Declared before the engine and so destroyed after it, which keeps the data folder there for
    // as long as the engine lives.
    eng::test::TempDir dir;
    std::unique_ptr<eng::Engine> engine;
    Edit* edit = nullptr;
};

// Average difference per colour byte. Both images must have the same size, because the loop runs
// over a and indexes b with the same i. The bytes are promoted to int before the subtraction, so
// it cannot wrap.
double mean_difference(const eng::Image& a, const eng::Image& b) {
    double sum = 0.0;
    for (size_t i = 0; i < a.data().size(); ++i) sum += std::abs(a.data()[i] - b.data()[i]);
    return sum / static_cast<double>(a.data().size());
}

// The thumbnail is the middle 4:3 of what the first course camera shows, without anything
// the editor draws for itself: a bright preview right in front of that camera stays out.
TEST_F(EditThumbnail, ShowsTheCourseFromTheFirstCameraWithoutPreviews) {
    const RailCamera cam0 = *edit->rail_cam.front();
    eng::Node& preview = engine->scenes().find("CourseEditing")->create_child("Preview");
    preview.set_position(cam0.point + eng::Vec3{0.0f, 0.0f, 3.0f});
    preview.create_child("Part").add_component<eng::MeshRenderer>(
        eng::make_box_mesh({2, 2, 2}), eng::Material::flat(eng::Color::rgb8(255, 0, 255)));
    engine->run_frames(1);

    ASSERT_TRUE(edit->_save(1));
    const eng::Image thumb = eng::read_jpeg(thumbnail_path(1));
    ASSERT_EQ(thumb.width(), 720);
    ASSERT_EQ(thumb.height(), 540);
    const uint8_t* mid = thumb.pixel(360, 270);
    // Magenta is looked for with wide limits because JPEG does not keep colours exactly.
    EXPECT_FALSE(mid[0] > 200 && mid[1] < 60 && mid[2] > 200) << "the preview was captured";

    // The same view through the main camera, the editor's layer left out.
    eng::Node& main_node = *engine->scenes().find("Main Camera");
    auto* main_cam = main_node.get_component<eng::Camera>();
    main_cam->hide_layer(eng::layer_from_name("EDIT"));
    main_node.set_position_and_rotation(cam0.point, eng::Quat::euler(cam0.rot));
    auto* capture = engine->scenes().find("Capture Camera")->get_component<Capture>();
    const eng::Image play_view = capture->take_image(*main_cam, thumbnail_area(960, 540), false);
    // The saved picture went through JPEG and the other did not, so they are only required to be
    // close.
    EXPECT_LT(mean_difference(thumb, play_view), 4.0);
    EXPECT_FALSE(engine->scenes().find("Capture Camera")->get_component<eng::Camera>()->enabled());
}

}  // namespace
}  // namespace game
