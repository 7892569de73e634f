/*
 * Follows unsaved course changes out to disk and back into a newly started editor. The first tests
 * edit a course, let the background writes finish and read the file again; the later ones put a
 * file and sometimes a stored slot in place before the editor starts, then deal with the dialog it
 * opens. That order matters, because the offer is made at start. File checks after an edit or an
 * answer go through settle(), since writing happens off the main thread.
 */
#include <filesystem>
#include <string>

#include "edit_pieces_scenario.h"
#include "engine/core/Background.h"
#include "engine/platform/DataFolder.h"
#include "game/construct/CourseBudget.h"
#include "game/editor/CourseRecovery.h"
#include "game/model/CourceData.h"
#include "game/model/SaveData.h"
#include "game/ui/CanvasDialog.h"

// The recovery file: written while the course under edit holds changes, taken away by a clean
// way out, and offered by the editor's next start.

namespace game::test {
namespace {

namespace fs = std::filesystem;
using eng::Vec3;

class EditRecovery : public EditPiecesScenario {
  protected:
    fs::path file() const { return recovery::file_path(); }
    // Lets the editor post what is due, then waits for the writes.
    void settle(double s = 0.0) {
        if (s > 0.0) seconds(s);
        // The frame must come before the drain: drained first, the queue could be empty and the
        // write posted by the frame would still be under way when the test looks at the file. With
        // s at 0 just this one frame passes, so a write held back by the one-second limit stays
        // held back.
        frames(1);
        engine_.background().drain();
    }
    // A file that does not read fails the test with the reader's reason, and the result is then
    // empty.
    std::optional<recovery::Recovered> on_disk() const {
        std::string why;
        auto r = recovery::read_file(file(), &why);
        EXPECT_TRUE(r) << why;
        return r;
    }
    // The text is compared as well as the scene, because the notice about an unreadable file uses
    // the same "Dialog" scene. The two frames give the dialog time to load.
    bool asked() {
        frames(2);
        return engine_.scenes().is_loaded("Dialog") &&
               CanvasDialog::static_message == "Restore the course you were editing?";
    }
    // The elevator and a line of two vertices, as the editor holds them (offsets).
    static CourseLists two_pieces() {
        // Builds new vertices on each call. They are held by shared pointers, so a test that
        // alters one list does not disturb another.
        CourseLists c;
        c.commands.push_back(RailCommand::CreateElevator({5, 0, -3}, 180.0f, 0.05f));
        RailVertexList line;
        for (const float x : {-5.0f, -4.0f}) {
            auto v = std::make_shared<RailVertex>(Vec3{x, 0.0f, 0.0f}, Vec3{-0.5f, 0.0f, 0.0f});
            v->bezier_r = {0.5f, 0.0f, 0.0f};
            line.push_back(v);
        }
        c.rails.push_back(line);
        c.cameras.push_back(std::make_shared<RailCamera>());
        return c;
    }
    static void store_slot(int slot, const CourseLists& c) {
        CourceData::save(slot, c.commands, c.rails, c.cameras);
    }
    void write_file(const std::string& text) const { recovery::write(file(), text); }
};

TEST_F(EditRecovery, ChangesAreWrittenAtMostOnceASecondAndTheLastOneArrives) {
    start_edit();
    settle();
    EXPECT_FALSE(fs::exists(file()));  // a fresh course has nothing to lose
    // The first change goes out at once, as no write came before it; no waiting time is needed
    // here.
    add_line();
    settle();
    auto r = on_disk();
    ASSERT_TRUE(r);
    EXPECT_EQ(1u, r->course.rails.at(0).size());
    // -1 stands for a course that has not been saved to a slot.
    EXPECT_EQ(-1, r->slot);
    EXPECT_TRUE(r->changed);

    add_line();
    settle();
    EXPECT_EQ(1u, on_disk()->course.rails.at(0).size());  // within the second
    // 1.1 seconds carries the clock past the limit. No further edit is made, so the second point
    // arrives only if the held-back write is still carried out.
    settle(1.1);
    r = on_disk();
    ASSERT_TRUE(r);
    ASSERT_EQ(2u, r->course.rails.at(0).size());
    EXPECT_TRUE(VecNear(edit().rail_vertex_list[0][1]->point, r->course.rails[0][1]->point, 1e-4f));

    // An undo is a change like any other: the file goes from two points back to one, and it stays
    // because the course still differs from the fresh one.
    edit().edit_undo();
    settle(1.1);
    EXPECT_EQ(1u, on_disk()->course.rails.at(0).size());
}

TEST_F(EditRecovery, ACleanWayOutTakesItAway) {
    enum Way { kSave, kUndoToSaved, kNewWithoutSaving, kExitWithoutSaving };
    for (const Way way : {kSave, kUndoToSaved, kNewWithoutSaving, kExitWithoutSaving}) {
        SCOPED_TRACE(way);
        // Each turn loads the editor again. The turn before has removed its recovery file, so no
        // restore dialog gets in the way of add_line.
        start_edit();
        add_line();
        settle();
        ASSERT_TRUE(fs::exists(file()));
        switch (way) {
            case kSave:
                edit().course_saveas_slot(1);
                break;
            case kUndoToSaved:
                // One undo takes back the only change, so the course equals its starting state and
                // there is nothing left to recover.
                edit().edit_undo();
                break;
            case kNewWithoutSaving:
                edit().course_new();
                frames(2);
                // "No" here declines saving. The frames before it let the dialog load, those after
                // it let the answer take effect.
                ASSERT_TRUE(click("Button_No"));
                frames(2);
                break;
            case kExitWithoutSaving:
                edit().course_exit();
                frames(2);
                ASSERT_TRUE(click("Button_No"));
                frames(2);
                break;
        }
        settle();
        EXPECT_FALSE(fs::exists(file()));
        // Only the first way writes slot 1; for the others there is nothing to remove, which
        // fs::remove accepts without an error.
        fs::remove(CourceData::slot_path(1));
    }
}

TEST_F(EditRecovery, YesBringsTheCourseBackAsItWas) {
    store_slot(3, small_loop());
    SaveData::savedata_current_course(3);
    SaveData::course_name_set(3, "Old name");
    std::string before;
    eng::read_file(CourceData::slot_path(3), before);
    const std::string text = recovery::file_text(3, "Ramp", true, two_pieces());
    write_file(text);
    // The expected course is read from the text, not taken from two_pieces(), so the exact
    // comparison of points below holds even where writing rounds a number.
    const auto want = recovery::from_text(text);
    ASSERT_TRUE(want);

    start_edit();
    ASSERT_TRUE(asked());
    ASSERT_TRUE(click("Button_Yes"));
    frames(2);
    ASSERT_EQ(2u, edit().rail_vertex_list.at(0).size());
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(want->course.rails[0][i]->point, edit().rail_vertex_list[0][i]->point) << i;
    }
    EXPECT_EQ(3, edit().current_save_slot);
    EXPECT_EQ("Ramp", SaveData::course_name_get(3));
    EXPECT_TRUE(edit().course_edit_flag);
    // Not what the slot holds: a change taken back leaves it marked.
    add_line();
    edit().edit_undo();
    EXPECT_TRUE(edit().course_edit_flag);
    // The slot is as it was until the player saves.
    std::string after;
    eng::read_file(CourceData::slot_path(3), after);
    EXPECT_EQ(before, after);
    // Answering Yes must not use up the file: the restored course is still unsaved, and another
    // sudden end would lose it.
    settle();
    EXPECT_TRUE(fs::exists(file()));
}

TEST_F(EditRecovery, NoKeepsTheStoredCourseAndDropsTheFile) {
    store_slot(3, small_loop());
    SaveData::savedata_current_course(3);
    std::string before;
    eng::read_file(CourceData::slot_path(3), before);
    write_file(recovery::file_text(3, "", true, two_pieces()));

    start_edit();
    ASSERT_TRUE(asked());
    ASSERT_TRUE(click("Button_No"));
    frames(2);
    // Finishes queued writes first, so that a late one could not bring the file back after the
    // check.
    settle();
    EXPECT_FALSE(fs::exists(file()));
    EXPECT_EQ(3, edit().current_save_slot);
    EXPECT_FALSE(edit().course_edit_flag);
    // Reads the slot from disk again and compares all three lists, so a restored piece that
    // slipped in beside the stored ones would show.
    const auto stored = load_checked_course(3);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(
        same_course(CourseLists{stored->commands, stored->rails, stored->cameras},
                    CourseLists{edit().rail_command, edit().rail_vertex_list, edit().rail_cam}));
    std::string after;
    eng::read_file(CourceData::slot_path(3), after);
    EXPECT_EQ(before, after);
}

TEST_F(EditRecovery, AFileThatDoesNotReadIsSetAsideWithANotice) {
    // A separate build, because a copy of the lists would share its vertices and the change below
    // would reach both.
    CourseLists far = two_pieces();
    far.rails[0][0]->point = {1.0e6f, 0.0f, 0.0f};  // over the building budget
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"cut short", recovery::file_text(-1, "", true, two_pieces()).substr(0, 200)},
        {"not a slot", recovery::file_text(9, "", true, two_pieces())},
        {"over budget", recovery::file_text(-1, "", true, far)},
    };
    // Only the shortened text goes through the editor's start; the other two cases are checked by
    // from_text alone, which must refuse each of them and give a reason.
    write_file(cases[0].text);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(recovery::from_text(c.text, &why));
        EXPECT_FALSE(why.empty());
    }
    start_edit();
    // asked() also runs the frames that load the dialog, so it has to come before the next check.
    // It must be false although a dialog is open, because this one is a notice and not an offer.
    EXPECT_FALSE(asked());
    ASSERT_TRUE(engine_.scenes().is_loaded("Dialog"));
    EXPECT_NE(std::string::npos, CanvasDialog::static_message.find("could not be restored"));
    EXPECT_FALSE(fs::exists(file()));
    std::string aside;
    eng::read_file(recovery::aside_path(), aside);
    // The unreadable text is kept unchanged under the other path, not deleted.
    EXPECT_EQ(cases[0].text, aside);
    EXPECT_EQ(1u, edit().rail_command.size());  // the fresh course
}

}  // namespace
}  // namespace game::test
