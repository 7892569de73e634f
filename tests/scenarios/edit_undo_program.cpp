// The whole program, offscreen, with tests/data/editor/undo.script: a line and a curve
// built through the chooser and panels, taken back with UNDO and brought back with REDO,
// then a check of the course started, each stage dumped.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/ProgramRun.h"
#include "engine/core/TempDir.h"
#include "scene_dump_file.h"

namespace {

namespace fs = std::filesystem;
using app::test::rail_pieces;
using app::test::SceneDumpFile;

bool interactable(const SceneDumpFile& dump, const char* button) {
    return dump.component(button, "Button").value("interactable", false);
}

TEST(EditUndoProgram, BuildUndoRedoAndCheckThroughTheButtons) {
    if (!fs::exists(ROLLWAY_BINARY)) GTEST_SKIP() << "the rollway program is not built";
    const eng::test::TempDir dir;
    ASSERT_EQ(app::test::run_script(dir.path(), "Edit", "editor/undo.script"), 0)
        << "see " << dir.path() / "err.txt";
    const auto dump = [&](const char* f) { return SceneDumpFile(dir.path() / f); };

    const SceneDumpFile start = dump("start.json");
    const SceneDumpFile line = dump("line.json");
    const SceneDumpFile built = dump("built.json");
    ASSERT_TRUE(rail_pieces(start).empty());
    ASSERT_FALSE(rail_pieces(line).empty());
    ASSERT_GT(rail_pieces(built).size(), rail_pieces(line).size());
    EXPECT_FALSE(interactable(start, "Button_Undo"));
    EXPECT_TRUE(interactable(built, "Button_Undo"));
    EXPECT_FALSE(interactable(built, "Button_Redo"));

    // Each press one piece back, then forward again, to the same rail pieces.
    const std::pair<const char*, const SceneDumpFile*> stages[] = {{"undo-1.json", &line},
                                                                   {"undo-2.json", &start},
                                                                   {"redo-1.json", &line},
                                                                   {"redo-2.json", &built}};
    for (const auto& [file, want] : stages) {
        EXPECT_EQ(rail_pieces(*want), rail_pieces(dump(file))) << file;
    }
    const SceneDumpFile undone = dump("undo-2.json");
    EXPECT_FALSE(interactable(undone, "Button_Undo"));
    EXPECT_TRUE(interactable(undone, "Button_Redo"));

    // Once the check's first figures are in: the panel shows them, the stall is marked.
    const SceneDumpFile checked = dump("checked.json");
    const std::string figures =
        checked.component("Panel_Check", "Text", "Text").value("text", std::string());
    EXPECT_NE(std::string::npos, figures.find(" of 120.0 s\nLaps per ball: ")) << figures;
    EXPECT_EQ(1, checked.children("CheckMarkers", "check_stall"));
}

}  // namespace
