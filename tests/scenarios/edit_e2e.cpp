// The real program, offscreen, from a fresh data folder: into the editor from play, a short
// closed course with test balls running, saved into slot 2 as "Ramp", played after leaving
// the editor, and reloaded by the editor at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ProgramRun.h"
#include "app/SceneDumpRead.h"
#include "engine/core/TempDir.h"

namespace {

namespace fs = std::filesystem;
using app::test::ball_positions;
using app::test::find_in_scene;
using app::test::read_json;
using app::test::read_text;

std::string script(const char* name) {
    return "'" + std::string(ROLLWAY_TEST_DATA) + "/edit/" + name + "'";
}

size_t subtree_size(const nlohmann::json& n) {
    size_t size = 1;
    for (const auto& c : n.at("children")) size += subtree_size(c);
    return size;
}

// Nodes under `node` of the scene, all levels: what the builder placed for a course.
size_t descendants(const nlohmann::json& dump, const char* scene, const char* node) {
    const auto* n = find_in_scene(dump, scene, node);
    return n ? subtree_size(*n) - 1 : 0;
}

TEST(EditEndToEnd, BuildTryOutSaveAsRampPlayItAndFindItAgainAfterARestart) {
    if (!fs::exists(ROLLWAY_BINARY)) GTEST_SKIP() << "the game is not built";
    eng::test::TempDir dir;
    const fs::path d = dir.path();
    const std::string common = "--data-dir data --exchange-dir exchange --window 960x540 ";
    ASSERT_EQ(
        app::test::run_program(d, common + "--input-script " + script("build_save_exit.script")), 0)
        << read_text(d / "err.txt");
    // Kept in the build folder for a look at each step.
    ASSERT_TRUE(app::test::keep_shots(d, "edit-e2e",
                                      {"edit-course.png", "edit-balls.png", "edit-ask.png",
                                       "edit-name.png", "play.png", "play-chooser.png"}));

    const auto before = ball_positions(read_json(d / "edit-balls-a.json"), "Edit");
    const auto after = ball_positions(read_json(d / "edit-balls-b.json"), "Edit");
    ASSERT_FALSE(before.empty()) << "test balls in the editor";
    ASSERT_EQ(before.size(), after.size());
    EXPECT_NE(before, after) << "the test balls roll";

    // The slot holds the course and its thumbnail; the course tool reads it.
    ASSERT_TRUE(fs::exists(d / "data" / "slot2.xml"));
    EXPECT_TRUE(fs::exists(d / "data" / "slot2.jpg"));
    ASSERT_EQ(app::test::run_program(d, "course show data/slot2.xml"), 0)
        << read_text(d / "err.txt");
    const std::string shown = read_text(d / "out.txt");
    EXPECT_NE(shown.find("RCT_ELEVATOR"), std::string::npos) << shown;
    EXPECT_NE(shown.find("rails 1\n"), std::string::npos) << shown;

    // Play builds the same course the editor saved, with its balls.
    const auto saved = read_json(d / "edit-saved.json");
    const auto play = read_json(d / "play.json");
    ASSERT_FALSE(play.is_discarded());
    EXPECT_GT(descendants(saved, "Edit", "Course"), 0u);
    EXPECT_EQ(descendants(play, "Main", "Course"), descendants(saved, "Edit", "Course"));
    EXPECT_EQ(ball_positions(play, "Main").size(), 1u);
    const auto chooser = read_json(d / "play-chooser.json");
    const auto* slot2_entry = find_in_scene(chooser, "DialogSave", "ToggleSlot3");
    ASSERT_NE(slot2_entry, nullptr);
    EXPECT_NE(slot2_entry->dump().find("\"Ramp\""), std::string::npos) << slot2_entry->dump();

    ASSERT_EQ(
        app::test::run_program(d, common + "--input-script " + script("restart_editor.script")), 0)
        << read_text(d / "err.txt");
    const auto restart = read_json(d / "edit-restart.json");
    EXPECT_EQ(descendants(restart, "Edit", "Course"), descendants(saved, "Edit", "Course"));
}

// Import and export in the editor go through the desktop host's exchange folder, as in play.
// The course that came in as "Ramp.xml" is called "Ramp": exported beside its file it is
// "Ramp (2).xml" (nothing is overwritten), exported from the next start into another
// folder it is "Ramp.xml" again, and always the same bytes.
TEST(EditEndToEnd, ImportFromAndExportToTheExchangeFolder) {
    if (!fs::exists(ROLLWAY_BINARY)) GTEST_SKIP() << "the game is not built";
    eng::test::TempDir dir;
    const fs::path d = dir.path();
    fs::create_directories(d / "exchange");
    // What an export writes: the exchange slot's document.
    std::string ramp = read_text(std::string(ROLLWAY_TEST_DATA) + "/model/golden_slot3.xml");
    const std::string slot3 = "<name>slot3</name>";
    ASSERT_NE(ramp.find(slot3), std::string::npos);
    ramp.replace(ramp.find(slot3), slot3.size(), "<name>slot5</name>");
    std::ofstream(d / "exchange" / "Ramp.xml", std::ios::binary) << ramp;
    const std::string common = "--data-dir data --window 960x540 --scene Edit ";
    ASSERT_EQ(app::test::run_program(d, common + "--exchange-dir exchange --input-script " +
                                            script("exchange.script")),
              0)
        << read_text(d / "err.txt");

    // The imported course was under edit (the export then wrote slot 5 again).
    const auto imported = read_json(d / "imported.json");
    EXPECT_NE(find_in_scene(imported, "Edit", "switcher2"), nullptr) << "the file's splitter";

    // Exported back: a second course file beside the first, with its picture.
    size_t xml = 0, jpg = 0;
    for (const auto& e : fs::directory_iterator(d / "exchange")) {
        xml += e.path().extension() == ".xml";
        jpg += e.path().extension() == ".jpg";
    }
    EXPECT_EQ(xml, 2u);
    EXPECT_EQ(jpg, 1u);
    EXPECT_TRUE(fs::exists(d / "data" / "slot5.jpg"));
    EXPECT_EQ(read_text(d / "exchange" / "Ramp (2).xml"), ramp);

    ASSERT_EQ(app::test::run_program(d, common + "--exchange-dir other --input-script " +
                                            script("export_again.script")),
              0)
        << read_text(d / "err.txt");
    EXPECT_EQ(read_text(d / "other" / "Ramp.xml"), ramp);
    EXPECT_TRUE(fs::exists(d / "other" / "Ramp.jpg"));
    const auto notice = read_json(d / "exported-again.json");
    const auto* message = find_in_scene(notice, "HostNotice", "Message");
    ASSERT_NE(message, nullptr);
    EXPECT_NE(message->dump().find("Course exported to other/Ramp.xml"), std::string::npos)
        << message->dump();
}

}  // namespace
