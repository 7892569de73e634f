#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/ProgramRun.h"
#include "engine/core/TempDir.h"

// The whole program on map4 in the editor, offscreen, driven by an input script: the
// elevator turned with its slider, moved and decided; a point dragged with a knob and its
// bank changed, cancelled, then moved again and decided; a new course camera moved in each
// of the three ways. Every step is checked in a scene dump.

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The first node of each name in a scene dump.
class Dump {
  public:
    explicit Dump(const fs::path& file) {
        std::ifstream in(file);
        const json j = json::parse(in);
        std::function<void(const json&)> walk = [&](const json& n) {
            nodes_.emplace(n.at("name").get<std::string>(), n);
            for (const auto& c : n.at("children")) walk(c);
        };
        for (const auto& scene : j.at("scenes")) {
            for (const auto& n : scene.at("nodes")) walk(n);
        }
    }
    bool has(const std::string& name) const { return nodes_.count(name) > 0; }
    const json& node(const std::string& name) const { return nodes_.at(name); }
    double at(const std::string& name, const char* field, int i) const {
        return node(name).at(field).at(i).get<double>();
    }
    // Names that start with `prefix`.
    size_t count(const std::string& prefix) const {
        size_t n = 0;
        for (const auto& [name, _] : nodes_) n += name.starts_with(prefix) ? 1 : 0;
        return n;
    }

  private:
    std::map<std::string, json> nodes_;
};

bool same(const json& a, const json& b) {
    for (int i = 0; i < 3; ++i) {
        if (std::abs(a.at(i).get<double>() - b.at(i).get<double>()) > 1e-4) return false;
    }
    return true;
}

TEST(EditPointsProgram, Map4PointElevatorAndCameraEditing) {
    if (!fs::exists(ROLLWAY_BINARY)) GTEST_SKIP() << "the rollway program is not built";
    eng::test::TempDir dir;
    ASSERT_EQ(app::test::run_program(dir.path(),
                                     "course convert --builtin map4 --slot 2 --data-dir data"),
              0);
    // Slot 2 is the course shown last: the editor opens with it.
    std::ofstream(dir.path() / "data" / "prefs.json")
        << R"({"current_course": {"type": "int", "value": 2}})"
        << "\n";
    ASSERT_EQ(app::test::run_script(dir.path(), "Edit", "editor/points.script"), 0)
        << "see " << dir.path() / "err.txt";
    app::test::keep_shots(
        dir.path(), "test-shots/EditPointsProgram",
        {"points-markers.png", "points-elevator.png", "points-point.png", "points-camera.png"});
    auto dump = [&](const char* name) { return Dump(dir.path() / name); };

    // Markers on every point of map4's three lines (11 + 1, 12 + 1, 6 + 1) and on its elevator.
    const Dump markers = dump("points-markers.json");
    EXPECT_EQ(markers.count("Marker_Point_"), 32u);
    EXPECT_EQ(markers.count("Marker_Elevator_"), 1u);
    const json point_before = markers.node("Marker_Point_0_2").at("position");

    // The elevator: turned by the slider, then moved on the ground only, inside the area.
    const Dump turned = dump("elevator-turned.json");
    EXPECT_NEAR(turned.at("prefab_elevator", "rotation", 1), 90.0, 1e-3);
    EXPECT_TRUE(turned.has("Edit_Knob_Direction"));
    const Dump moved = dump("elevator-moved.json");
    EXPECT_FALSE(same(moved.node("prefab_elevator").at("position"),
                      turned.node("prefab_elevator").at("position")));
    EXPECT_EQ(moved.at("prefab_elevator", "position", 1), 0.0);
    EXPECT_GE(moved.at("prefab_elevator", "position", 0), -20.0);
    EXPECT_NEAR(moved.at("Edit_Elevator", "position", 1), 5.0, 1e-4);
    const Dump decided = dump("elevator-decided.json");
    EXPECT_TRUE(same(decided.node("prefab_elevator").at("position"),
                     moved.node("prefab_elevator").at("position")));
    EXPECT_NEAR(decided.at("prefab_elevator", "rotation", 1), 90.0, 1e-3);
    EXPECT_FALSE(decided.has("EditParamElevatorCanvas"));
    EXPECT_EQ(decided.count("Marker_Point_"), 32u);
    // The line went with its elevator.
    const json point_start = decided.node("Marker_Point_0_2").at("position");
    EXPECT_FALSE(same(point_start, point_before));

    // The point: moved, cancelled back exactly; moved again and decided.
    const Dump point_moved = dump("point-moved.json");
    EXPECT_FALSE(same(point_moved.node("Edit_Point").at("position"), point_start));
    EXPECT_TRUE(point_moved.has("EditParamCanvas"));
    const Dump cancelled = dump("point-cancelled.json");
    EXPECT_TRUE(same(cancelled.node("Marker_Point_0_2").at("position"), point_start));
    EXPECT_FALSE(cancelled.has("EditParamCanvas"));
    const json moved_again = dump("point-moved-again.json").node("Edit_Point").at("position");
    EXPECT_FALSE(same(moved_again, point_start));
    EXPECT_TRUE(
        same(dump("point-decided.json").node("Marker_Point_0_2").at("position"), moved_again));

    // The new course camera, at the default place, then moved three ways.
    const Dump added = dump("camera-added.json");
    EXPECT_TRUE(same(added.node("Main Camera").at("position"), json::array({0, 5, -14})));
    const Dump height = dump("camera-height.json");
    const Dump forward = dump("camera-forward.json");
    const Dump turn = dump("camera-rotate.json");
    auto pos = [](const Dump& d) { return d.node("Main Camera").at("position"); };
    auto rot = [](const Dump& d) { return d.node("Main Camera").at("rotation"); };
    // Height: right and up in the camera's plane, the view along z kept.
    EXPECT_GT(height.at("Main Camera", "position", 0), 0.5);
    EXPECT_GT(height.at("Main Camera", "position", 1), 5.5);
    EXPECT_NEAR(height.at("Main Camera", "position", 2), -14.0, 1e-4);
    // Forward: along the view.
    EXPECT_GT(forward.at("Main Camera", "position", 2), -13.5);
    EXPECT_NEAR(forward.at("Main Camera", "position", 1), height.at("Main Camera", "position", 1),
                1e-4);
    EXPECT_TRUE(same(rot(forward), rot(added)));
    // Turn: the place kept, yaw right and pitch down.
    EXPECT_TRUE(same(pos(turn), pos(forward)));
    EXPECT_GT(turn.at("Main Camera", "rotation", 1), 5.0);
    EXPECT_GT(turn.at("Main Camera", "rotation", 0), 5.0);
}

}  // namespace
