#include "edit_pieces_scenario.h"
#include "game/model/CourceData.h"
#include "game/model/CourseScript.h"

// Leaving what is in progress: a piece being chosen or shaped, or a point or elevator being
// edited, does not outlive the mode or the course it was started on. Its preview was made
// from the course as it was; a panel left open would decide into a course that has moved on.

namespace game::test {
namespace {

// Every scene that works on something in progress over the editor.
constexpr const char* kWorkScenes[] = {
    "EditAdd",           "EditParamLine",          "EditParamCurve", "EditParamLoop",
    "EditParamSplitter", "EditParamEnterElevator", "EditParam",      "EditParamElevator"};

class EditLeave : public EditPiecesScenario {
  protected:
    // The test course in slot 0 with every line closed, and in slot 1 without its elevator
    // entry, open where that would be.
    static void store_courses() {
        CourseLists c = small_loop();
        CourceData::save(0, c.commands, c.rails, c.cameras);
        c.rails.at(0).pop_back();
        CourceData::save(1, c.commands, c.rails, c.cameras);
    }
    void open_chooser() { press("Button_add_menu"); }
};

TEST_F(EditLeave, NothingInProgressOutlivesAModeChangeANewALoadOrAnExit) {
    struct Opener {
        const char* what;
        std::function<void()> open;
        const char* scene;
    };
    const Opener openers[] = {
        {"chooser", [this] { open_chooser(); }, "EditAdd"},
        {"line", [this] { choose("Button_Line"); }, "EditParamLine"},
        {"curve", [this] { choose("Button_Curve"); }, "EditParamCurve"},
        {"splitter", [this] { choose("Button_Splitter"); }, "EditParamSplitter"},
        {"entry", [this] { choose("Button_ToElevator"); }, "EditParamEnterElevator"},
        {"point", [this] { open_point_editor(); }, "EditParam"},
        {"elevator", [this] { open_elevator_editor(); }, "EditParamElevator"},
    };
    struct Leaver {
        const char* what;
        std::function<void()> leave;
        size_t commands;  // of the course under edit afterwards; 0: the editor has gone
        size_t vertices;  // of its first line
    };
    const Leaver leavers[] = {
        {"camera mode", [this] { press("ToggleModeCamera"); }, 1, 1},
        {"new",
         [this] {
             press("Button_Menu");
             press("Button_New");
         },
         1, 0},
        // With every line closed the editor drops to the edit mode under the panel; with an
        // open end it stays in the add mode.
        {"load of a closed course", [this] { edit().course_load_slot(0); }, 1, 5},
        {"load of an open course", [this] { edit().course_load_slot(1); }, 1, 4},
        {"exit",
         [this] {
             press("Button_Menu");
             press("Button_Exit");
         },
         0, 0},
    };
    for (const Leaver& l : leavers) {
        for (const Opener& o : openers) {
            SCOPED_TRACE(std::string(o.what) + ", then " + l.what);
            SaveData::savedata_current_course(-1);  // the editor opens on a fresh course
            start_edit();
            store_courses();
            add_line();                       // a splitter needs a vertex of the line's own
            edit().course_edit_flag = false;  // no question before a new course or a load
            o.open();
            ASSERT_TRUE(loaded(o.scene));
            l.leave();
            frames(2);
            for (const char* scene : kWorkScenes) EXPECT_FALSE(loaded(scene)) << scene;
            if (l.commands == 0) {
                EXPECT_TRUE(loaded("Main"));
                continue;
            }
            EXPECT_EQ(1.0f, time_scale());
            EXPECT_EQ(nullptr, edit().addPoint);
            EXPECT_EQ(Edit::ESM_SELECT, edit().edit_sub_mode);
            EXPECT_FALSE(preview_shown());
            for (const char* marker :
                 {"add_point", "add_handle", "prev_handle", "switcher2", "Edit_Point",
                  "Edit_Knob_f", "Edit_Knob_r", "Edit_Elevator", "Edit_Knob_Direction"}) {
                EXPECT_EQ(0, editing(marker)) << marker;
            }
            EXPECT_EQ(l.commands, edit().rail_command.size());
            EXPECT_EQ(l.vertices, line(0).size());
            EXPECT_FALSE(edit().course_edit_flag);
            // The course takes a new piece where it is open, as after a cancel.
            if (!edit().last_vertex) continue;
            press("ToggleModeAdd");
            choose("Button_Line");
            press("Button_Decide");
            EXPECT_EQ(l.vertices + 1, line(0).size());
        }
    }
}

}  // namespace
}  // namespace game::test
