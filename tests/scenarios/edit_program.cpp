#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ProgramRun.h"
#include "app/SceneDumpRead.h"
#include "engine/core/TempDir.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace {

namespace fs = std::filesystem;
using app::test::read_json;
using eng::Vec3;

struct CameraDump {
    Vec3 position;
    Vec3 forward;
};

Vec3 vec(const nlohmann::json& a) {
    return {a.at(0).get<float>(), a.at(1).get<float>(), a.at(2).get<float>()};
}

// The editor's main camera as a dump shows it.
CameraDump editor_camera(const fs::path& file) {
    const nlohmann::json dump = read_json(file);
    for (const auto& scene : dump.at("scenes")) {
        if (scene.at("name") != "Edit") continue;
        for (const auto& n : scene.at("nodes")) {
            if (n.at("name") == "Main Camera") return {vec(n.at("position")), vec(n.at("forward"))};
        }
    }
    ADD_FAILURE() << "no editor camera in " << file;
    return {};
}

bool scene_loaded(const fs::path& file, const std::string& name) {
    const nlohmann::json dump = read_json(file);
    for (const auto& scene : dump.at("scenes")) {
        if (scene.at("name") == name) return true;
    }
    return false;
}

bool near(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    return (a - b).length() < tolerance;
}

// The whole program in a phone-sized window, offscreen: from play into the editor, through
// every view, the zoom, an orbit, a pan, and in and out of the file menu both ways.
TEST(EditProgram, EditScript) {
    if (!fs::exists(ROLLWAY_BINARY)) GTEST_SKIP() << "the rollway program is not built";
    eng::test::TempDir dir;
    ASSERT_EQ(app::test::run_script(dir.path(), "Main", "edit/edit.script"), 0)
        << "see " << dir.path() / "err.txt";
    app::test::keep_shots(dir.path(), "test-shots/EditProgram",
                          {"edit-start.png", "edit-view-xz.png", "edit-view-yz.png",
                           "edit-view-side.png", "edit-view-xy-back.png", "edit-orbit.png",
                           "edit-zoom.png", "edit-pan.png", "edit-menu.png", "edit-end.png"});

    // The fresh editor looks along +z at the open end, 10 units away.
    const CameraDump start = editor_camera(dir.path() / "edit-start.json");
    EXPECT_TRUE(near(start.forward, {0, 0, 1}));
    const Vec3 target = start.position + start.forward * 10.0f;

    struct View {
        const char* dump;
        Vec3 forward;
    };
    for (const View& v :
         {View{"edit-view-xz.json", {0, -1, 0}}, View{"edit-view-yz.json", {1, 0, 0}},
          View{"edit-view-side.json", {0, 0, 1}}, View{"edit-view-xy-back.json", {0, 0, -1}}}) {
        const CameraDump cam = editor_camera(dir.path() / v.dump);
        EXPECT_TRUE(near(cam.forward, v.forward)) << v.dump;
        EXPECT_TRUE(near(cam.position, target - v.forward * 10.0f)) << v.dump;
    }

    // The orbit starts from the back view (camera on the +z side, yaw 180): 140 pixels to the
    // right add 140 * 180 / 540 degrees of yaw, 80 up take 80 * 180 / 540 off the pitch.
    const CameraDump orbit = editor_camera(dir.path() / "edit-orbit.json");
    const Vec3 expected =
        target + eng::Quat::euler(-80.0f / 3.0f, 180.0f + 140.0f / 3.0f, 0.0f) * Vec3{0, 0, -10};
    EXPECT_TRUE(near(orbit.position, expected))
        << orbit.position.x << " " << orbit.position.y << " " << orbit.position.z;
    EXPECT_TRUE(near(orbit.forward, eng::normalize(target - orbit.position)));

    // Zoomed in to the slider's end: 2 units in front of the target.
    const CameraDump zoom = editor_camera(dir.path() / "edit-zoom.json");
    EXPECT_TRUE(near(zoom.position, target - Vec3{0, 0, 2}));

    // The pan to the right moves the camera left in the view plane, the view unturned.
    const CameraDump pan = editor_camera(dir.path() / "edit-pan.json");
    EXPECT_LT(pan.position.x, target.x - 0.5f);
    EXPECT_NEAR(pan.position.y, target.y, 1e-3f);
    EXPECT_NEAR(pan.position.z, target.z - 10.0f, 1e-3f);
    EXPECT_TRUE(near(pan.forward, {0, 0, 1}));

    // Out of the menu by Close and by the background: the menu is gone and time runs, so the
    // last pan stays as it was.
    EXPECT_FALSE(scene_loaded(dir.path() / "edit-menu-closed.json", "EditMenu"));
    EXPECT_FALSE(scene_loaded(dir.path() / "edit-end.json", "EditMenu"));
    EXPECT_TRUE(near(editor_camera(dir.path() / "edit-end.json").position, pan.position));
}

}  // namespace
