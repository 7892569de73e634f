// The whole program, offscreen, adding pieces in the editor with the input scripts of
// tests/data/editor: the chooser and the panels by name, the knobs by drag-node, and what
// the scene shows checked in dump-scene files. The screenshots stay in the test's folder.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/ProgramRun.h"
#include "engine/core/TempDir.h"
#include "scene_dump_file.h"

namespace {

namespace fs = std::filesystem;
using app::test::SceneDumpFile;

class EditPiecesProgram : public testing::Test {
  protected:
    void run(const std::string& script, const std::string& options) {
        if (!fs::exists(ROLLWAY_BINARY)) GTEST_SKIP() << "the rollway program is not built";
        ASSERT_EQ(app::test::run_script(dir_.path(), "Edit", "editor/" + script, options), 0)
            << "see " << dir_.path() / "err.txt";
    }
    SceneDumpFile dump(const char* file) const { return SceneDumpFile(dir_.path() / file); }
    // The screenshots are kept beside the program, in test-shots/<test>/, for a look.
    void expect_shots(std::initializer_list<const char*> shots) const {
        const fs::path keep =
            fs::path("test-shots") / testing::UnitTest::GetInstance()->current_test_info()->name();
        app::test::keep_shots(dir_.path(), keep, shots);
        std::cout << "screenshots: " << (fs::path(ROLLWAY_BINARY).parent_path() / keep).string()
                  << std::endl;
    }

    eng::test::TempDir dir_;
};

TEST_F(EditPiecesProgram, CurveLoopAndEntryThroughTheChooserAndPanels) {
    run("pieces.script", "--window 960x540");
    expect_shots(
        {"fresh.png", "curve.png", "curve-top.png", "loop.png", "entry.png", "closed.png"});

    const SceneDumpFile curve = dump("curve-open.json");
    EXPECT_TRUE(curve.has_scene("EditParamCurve"));
    EXPECT_FALSE(curve.has_scene("EditAdd"));
    EXPECT_GT(curve.preview(), 0);
    EXPECT_EQ(0, curve.course_tubes());
    EXPECT_EQ(19.0, curve.component("Radius", "Slider", "Slider").value("value", -1.0));

    const SceneDumpFile decided = dump("curve-decided.json");
    EXPECT_FALSE(decided.has_scene("EditParamCurve"));
    EXPECT_EQ(0, decided.preview());
    EXPECT_EQ(1, decided.children("CourseEditing", "dbgline"));  // the arrow at the new end
    EXPECT_EQ(2, decided.course_tubes());

    const SceneDumpFile loop = dump("loop-open.json");
    EXPECT_GT(loop.preview(), 0);
    EXPECT_EQ("1.1", loop.component("Radius", "Text_Value", "Text").value("text", ""));
    const SceneDumpFile cancelled = dump("loop-cancelled.json");
    EXPECT_FALSE(cancelled.has_scene("EditParamLoop"));
    EXPECT_EQ(0, cancelled.preview());
    EXPECT_EQ(2, cancelled.course_tubes());

    // The entry's point is fixed: both points carry the fixed marker.
    const SceneDumpFile entry = dump("entry-open.json");
    EXPECT_GT(entry.preview(), 0);
    EXPECT_EQ(2, entry.children("CourseEditing", "add_prevpoint"));
    EXPECT_EQ(0, entry.children("CourseEditing", "add_point"));
    const SceneDumpFile closed = dump("entry-decided.json");
    EXPECT_EQ(0, closed.preview());
    EXPECT_EQ(true, closed.component("ToggleModeEdit", "Toggle").value("is_on", false));
}

// On a large phone screen, with a finger: the new point and both knobs follow drag-node.
TEST_F(EditPiecesProgram, LinePointAndKnobsDraggedByFinger) {
    run("line-drag.script", "--window 1920x1080 --platform android");
    expect_shots({"line.png", "line-dragged.png"});
    const SceneDumpFile open = dump("line-open.json");
    const SceneDumpFile dragged = dump("line-dragged.json");
    auto dist = [](const std::vector<float>& a, const std::vector<float>& b) {
        return std::hypot(a.at(0) - b.at(0), a.at(1) - b.at(1), a.at(2) - b.at(2));
    };
    const auto p0 = open.position("add_point");
    const auto p1 = dragged.position("add_point");
    EXPECT_GT(p1.at(1), p0.at(1) + 0.5f);  // dragged up
    EXPECT_GT(p1.at(0), p0.at(0) + 0.5f);  // and right
    // Each knob was pulled away from its point: longer handles.
    EXPECT_NEAR(0.55f, dist(open.position("add_handle"), p0), 1e-3f);
    EXPECT_GT(dist(dragged.position("add_handle"), p1), 1.0f);
    const auto exit = open.position("add_prevpoint");
    EXPECT_NEAR(0.55f, dist(open.position("prev_handle"), exit), 1e-3f);
    EXPECT_GT(dist(dragged.position("prev_handle"), exit), 1.0f);

    const SceneDumpFile decided = dump("line-decided.json");
    EXPECT_EQ(0, decided.children("CourseEditing", "add_point"));
    EXPECT_EQ(2, decided.course_tubes());
}

TEST_F(EditPiecesProgram, SplitterExitsClosedAndDeletedBack) {
    run("splitter.script", "--window 960x540");
    expect_shots({"splitter.png", "three-lines.png", "closed.png"});
    EXPECT_EQ(1, dump("splitter-open.json").children("CourseEditing", "switcher2"));
    const struct {
        const char* file;
        int splitters, tubes;
        bool open_end;
    } steps[] = {
        {"three-lines.json", 1, 4, true},  // the line, the closed left exit; the right is open
        {"delete-1.json", 1, 2, true},     // the left exit open again
        {"delete-2.json", 0, 2, true},     // the splitter gone
        {"delete-3.json", 0, 0, true},     // the line gone
        {"closed.json", 1, 6, false},      // both exits closed: three lines
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.file);
        const SceneDumpFile d = dump(s.file);
        EXPECT_EQ(s.splitters, d.children("Course", "switcher2"));
        EXPECT_EQ(s.tubes, d.course_tubes());
        EXPECT_EQ(s.open_end ? 1 : 0, d.children("CourseEditing", "dbgline"));
    }
    EXPECT_EQ(true,
              dump("closed.json").component("ToggleModeEdit", "Toggle").value("is_on", false));
}

}  // namespace
