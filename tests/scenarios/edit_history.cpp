#include <chrono>
#include <functional>
#include <thread>

#include "edit_pieces_scenario.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/model/CourceData.h"

// Undo, redo, the course check and the desktop shortcuts of the editor, driven through the
// panel's buttons and the keyboard as a player would.

namespace game::test {
namespace {

using eng::Key;
using eng::Vec3;

class EditHistory : public EditPiecesScenario {
  public:
    EditHistory() = default;
    explicit EditHistory(eng::Platform platform) : EditPiecesScenario(platform) {}
    using EditPiecesScenario::add_line;
    using EditPiecesScenario::choose;
    using EditPiecesScenario::press;

    // The course under edit as its slot document would be written, byte for byte.
    std::string document() const {
        return CourceData::to_document(CourceData::from_lists(
            0, edit().rail_command, edit().rail_vertex_list, edit().rail_cam));
    }
    bool button_on(const char* name) const {
        eng::Node* n = node(name);
        auto* b = n ? n->get_component<eng::Button>() : nullptr;
        return b && b->interactable();
    }
    void keys(std::vector<Key> chord) {
        script().chord(chord);
        play_script();
        frames(1);
    }
    // A point at the open end, put there as a decide puts it: the course data change, then
    // the rebuild.
    void add_point(Vec3 offset) {
        Edit& e = edit();
        auto v = std::make_shared<RailVertex>(offset, Vec3{0, 0, 1});
        e.rail_vertex_list[static_cast<size_t>(e.rail_const->rail_current_line)].push_back(v);
        e.course_edit_flag = true;
        e.edit_rend();
        frames(1);
    }
    void mode(const char* toggle) {
        press(toggle);
        frames(1);
    }
    // In the edit mode: taps the marker, then turns the elevator by 90 degrees as the
    // panel's slider does, or drags the point by (dx, dy) pixels, and decides.
    void edit_marker(const char* marker, float dx, float dy) {
        mode("ToggleModeEdit");
        const Vec3 at = on_screen(node(marker)->position());
        script().tap(at.x, at.y);
        play_script();
        frames(2);
        ASSERT_NE(Edit::ESM_SELECT, edit().edit_sub_mode) << marker;
        if (edit().edit_sub_mode == Edit::ESM_EDIT_ELEVATOR) {
            edit().addPoint->degree += 90;
            edit().editpoint_target(edit().addPoint);
        } else {
            script().drag(at.x, at.y, at.x + dx, at.y + dy, 20);
            play_script();
            frames(1);
        }
        // The panel's Decide, or what it runs while the panel is not there.
        if (node("Button_Decide")) {
            press("Button_Decide");
        } else if (edit().edit_sub_mode == Edit::ESM_EDIT_ELEVATOR) {
            edit().editelevator_decide();
        } else {
            edit().editpoint_decide();
        }
        frames(1);
    }
    // In the camera mode: a drag from the middle of the screen moves the selected camera.
    void drag_camera(float dx, float dy) {
        mode("ToggleModeCamera");
        const float x = screen_width() * 0.5f;
        const float y = screen_height() * 0.5f;
        script().drag(x, y, x + dx, y + dy, 30);
        play_script();
        frames(1);
    }
    // New from the file menu, answering "No" when it asks to save the changes first.
    void new_course() {
        press("Button_Menu");
        frames(1);
        press("Button_New");
        frames(1);
        if (engine_.scenes().is_loaded("Dialog")) press("Button_No");
        frames(1);
    }
    // A course of one elevator and a straight line with its end open, loaded from `slot`.
    void load_open_course_from(int slot) {
        auto v = std::make_shared<RailVertex>(Vec3{-3, -0.5f, 0}, Vec3{-1, 0, 0});
        CourceData::save(slot, {RailCommand::CreateElevator({5, 0, -3}, 180, 1)}, {{v}},
                         {std::make_shared<RailCamera>()});
        edit().course_load_slot(slot);
        frames(1);
    }
    CourseCheck::Figures wait_for_check() {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The editor keeps running its frames meanwhile, as it keeps drawing.
        while (edit().check().running() && std::chrono::steady_clock::now() < give_up) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        frames(1);
        return edit().check().figures().value_or(CourseCheck::Figures{});
    }
    std::string check_text() const {
        eng::Node* panel = node("Panel_Check");
        eng::Node* t = panel ? panel->find_child("Text") : nullptr;
        return t ? t->get_component<eng::Text>()->text() : "";
    }
    size_t markers() const {
        eng::Node* m = node("CheckMarkers");
        return m ? m->children().size() : 0;
    }
};

struct Sequence {
    const char* name;
    std::vector<std::function<void(EditHistory&)>> actions;  // each one user action
};

void PrintTo(const Sequence& s, std::ostream* os) {
    *os << s.name;
}

class EditHistorySequence : public EditHistory, public testing::WithParamInterface<Sequence> {};

// Every action one step: undoing them all through "Button_Undo" gives the course document
// before them byte for byte, and so each state on the way; redoing them through
// "Button_Redo" gives the end state back byte for byte.
TEST_P(EditHistorySequence, UndoAllGivesTheStartAndRedoAllTheEnd) {
    start_edit();
    std::vector<std::string> states{document()};
    for (const auto& act : GetParam().actions) {
        act(*this);
        states.push_back(document());
    }
    ASSERT_NE(states.front(), states.back());
    EXPECT_FALSE(button_on("Button_Redo"));
    for (size_t i = states.size() - 1; i-- > 0;) {
        ASSERT_TRUE(button_on("Button_Undo")) << "undo to state " << i;
        press("Button_Undo");
        EXPECT_EQ(states[i], document()) << "after undo to state " << i;
    }
    EXPECT_FALSE(button_on("Button_Undo"));
    for (size_t i = 1; i < states.size(); ++i) {
        ASSERT_TRUE(button_on("Button_Redo")) << "redo to state " << i;
        press("Button_Redo");
        EXPECT_EQ(states[i], document()) << "after redo to state " << i;
    }
    EXPECT_FALSE(button_on("Button_Redo"));
}

using Step = std::function<void(EditHistory&)>;
const Step kLine = [](EditHistory& t) { t.add_line(); };
const Step kCurve = [](EditHistory& t) {
    t.choose("Button_Curve");
    t.press("Button_Decide");
};
const Step kLoop = [](EditHistory& t) {
    t.choose("Button_Loop");
    t.press("Button_Decide");
};
const Step kSplitter = [](EditHistory& t) {
    t.choose("Button_Splitter");
    t.press("Button_Decide");
};
const Step kEntry = [](EditHistory& t) {
    t.choose("Button_ToElevator");
    t.press("Button_Decide");
};
const Step kDelete = [](EditHistory& t) { t.press("Button_add_delete"); };
const Step kEditPoint = [](EditHistory& t) { t.edit_marker("Marker_Point_0_2", 30, 40); };
const Step kEditElevator = [](EditHistory& t) { t.edit_marker("Marker_Elevator_0", 0, 0); };
const Step kAddCamera = [](EditHistory& t) {
    t.mode("ToggleModeCamera");
    t.press("Button_cam_add");
};
const Step kDragCamera = [](EditHistory& t) { t.drag_camera(80, -40); };
// Choosing a camera changes no course data; deleting it does.
const Step kDeleteFirstCamera = [](EditHistory& t) {
    t.mode("ToggleModeCamera");
    t.press("Toggle_Cam_1");
    t.press("Button_cam_del");
};
const Step kNew = [](EditHistory& t) { t.new_course(); };

INSTANTIATE_TEST_SUITE_P(
    Actions, EditHistorySequence,
    testing::Values(Sequence{"pieces", {kLine, kCurve, kLoop}},
                    Sequence{"splitter_and_entries", {kLine, kSplitter, kEntry, kEntry}},
                    Sequence{"deletes", {kLine, kLine, kLine, kDelete, kDelete}},
                    Sequence{"point_and_elevator_edits", {kLine, kLine, kEditPoint, kEditElevator}},
                    Sequence{"cameras", {kAddCamera, kDragCamera, kDeleteFirstCamera}},
                    Sequence{"new_course_after_work", {kLine, kDragCamera, kNew, kLine}}),
    [](const testing::TestParamInfo<Sequence>& info) { return info.param.name; });

// A whole drag is one step, however many frames it moved the camera through.
TEST_F(EditHistory, ADragIsOneStep) {
    start_edit();
    const std::string before = document();
    drag_camera(120, 60);
    ASSERT_NE(before, document());
    press("Button_Undo");
    EXPECT_EQ(before, document());
    EXPECT_FALSE(button_on("Button_Undo"));
}

TEST_F(EditHistory, KeysUndoAndRedoAsTheButtonsDo) {
    start_edit();
    const std::string before = document();
    add_point({0, -0.5f, -2});
    const std::string after = document();

    const std::pair<std::vector<Key>, const std::string*> steps[] = {
        {{Key::Ctrl, Key::Z}, &before},
        {{Key::Ctrl, Key::Shift, Key::Z}, &after},
        {{Key::Ctrl, Key::Z}, &before},
        {{Key::Ctrl, Key::Y}, &after},
        {{Key::Z}, &after},  // without Ctrl, nothing
    };
    for (const auto& [chord, want] : steps) {
        keys(chord);
        EXPECT_EQ(*want, document());
    }
}

// An off button must look off: its face alone fades into the sky behind it, so its caption
// dims with it and comes back when there is something to undo or redo.
TEST_F(EditHistory, UndoAndRedoCaptionsDimWhileOff) {
    start_edit();
    auto caption = [&](const char* name) {
        eng::Node* label = node(name)->find_child("Text");
        return label->get_component<eng::Text>()->color.a;
    };
    EXPECT_LT(caption("Button_Undo"), 0.6f);
    EXPECT_LT(caption("Button_Redo"), 0.6f);
    add_point({0, -0.5f, -2});
    EXPECT_FLOAT_EQ(1.0f, caption("Button_Undo"));
    EXPECT_LT(caption("Button_Redo"), 0.6f);
    press("Button_Undo");
    EXPECT_LT(caption("Button_Undo"), 0.6f);
    EXPECT_FLOAT_EQ(1.0f, caption("Button_Redo"));
}

// Half-done work is never undone under the player's hands: while a menu is open, a point is
// edited or a drag goes on, the buttons are off and the keys do nothing.
TEST_F(EditHistory, UndoWaitsWhileSomethingIsHalfDone) {
    start_edit();
    add_point({0, -0.5f, -2});
    ASSERT_TRUE(button_on("Button_Undo"));
    const std::string changed = document();

    press("Button_Menu");
    frames(1);
    EXPECT_FALSE(button_on("Button_Undo"));
    keys({Key::Ctrl, Key::Z});
    EXPECT_EQ(changed, document());
    keys({Key::Escape});  // closes the menu
    frames(1);
    EXPECT_FALSE(engine_.scenes().is_loaded("EditMenu"));
    EXPECT_TRUE(button_on("Button_Undo"));

    edit().editmode_click(Edit::EM_EDIT);
    edit().edit_sub_mode = Edit::ESM_EDIT_POINT;
    frames(1);
    EXPECT_FALSE(button_on("Button_Undo"));
    edit().edit_undo();
    EXPECT_EQ(changed, document());
    edit().edit_sub_mode = Edit::ESM_SELECT;
    frames(1);
    EXPECT_TRUE(button_on("Button_Undo"));
}

// The changed flag follows the saved state: a fresh load is unchanged, a change marks it,
// undoing back clears the mark and redoing sets it again; a load starts a fresh history.
TEST_F(EditHistory, TheChangedFlagFollowsTheLoadedState) {
    start_edit();
    add_line();
    load_open_course_from(1);
    ASSERT_EQ(1, edit().current_save_slot);
    EXPECT_FALSE(edit().course_edit_flag);
    EXPECT_FALSE(button_on("Button_Undo")) << "a load starts a fresh history";

    add_line();
    ASSERT_TRUE(edit().course_edit_flag);
    press("Button_Undo");
    EXPECT_FALSE(edit().course_edit_flag);
    press("Button_Redo");
    EXPECT_TRUE(edit().course_edit_flag);
}

TEST_F(EditHistory, TheCheckShowsFiguresAndMarksUntilTheNextChange) {
    start_edit();
    add_point({0, -0.5f, -3});  // an open end in the air: balls fall off it
    ASSERT_FALSE(node("Panel_Check"));
    edit().check().set_max_speed(0.0);  // flat out, not at the editor's pace
    press("Button_Check");
    ASSERT_NE(nullptr, node("Panel_Check"));
    const CourseCheck::Figures f = wait_for_check();
    ASSERT_TRUE(f.done);
    frames(1);
    EXPECT_NE(std::string::npos, check_text().find("Checked 120.0 s")) << check_text();
    EXPECT_NE(std::string::npos, check_text().find("Laps per ball: ")) << check_text();
    ASSERT_FALSE(f.report.fall_spots.empty());
    EXPECT_EQ(f.report.fall_spots.size() + 1, markers());  // falls and the longest stall

    add_point({0, 0, -1});
    EXPECT_EQ(0u, markers());
    EXPECT_FALSE(edit().check().figures().has_value());
    EXPECT_NE(std::string::npos, check_text().find("changed")) << check_text();

    keys({Key::Escape});
    EXPECT_EQ(nullptr, node("Panel_Check"));
}

TEST_F(EditHistory, WheelZoomsThroughTheSlider) {
    start_edit();
    auto* slider = node("Slider")->get_component<eng::Slider>();
    const float at = slider->value();
    script().wheel(screen_width() * 0.5f, screen_height() * 0.5f, 2);
    play_script();
    frames(1);
    EXPECT_FLOAT_EQ(1.0f, edit().edit_cam_offset);  // two notches of 0.5 closer
    EXPECT_GT(slider->value(), at);
    script().wheel(screen_width() * 0.5f, screen_height() * 0.5f, -40);
    play_script();
    frames(1);
    EXPECT_FLOAT_EQ(Edit::ZOOM_MIN, edit().edit_cam_offset);
}

TEST_F(EditHistory, RightDragOrbitsAndMiddleDragPans) {
    start_edit();
    const float cx = screen_width() * 0.5f;
    const float cy = screen_height() * 0.5f;
    const Vec3 target = edit().edit_cam_target->point;
    const float distance = eng::distance(camera().position(), target);

    script().drag(cx, cy, cx + 200, cy, 10, 1);
    play_script();
    frames(1);
    EXPECT_EQ(Edit::CD_ROTATION, edit().edit_cam_dir_type);
    EXPECT_NEAR(distance, eng::distance(camera().position(), target), 1e-3f);
    EXPECT_GT(eng::distance(camera().position(), target + Vec3{0, 0, -distance}), 1.0f);

    const Vec3 before = camera().position();
    script().drag(cx, cy, cx - 150, cy, 10, 2);
    play_script();
    frames(1);
    const Vec3 moved = camera().position() - before;
    EXPECT_GT(moved.length(), 0.5f);
    EXPECT_NEAR(0.0f, (edit().edit_cam_target->point - (target + moved)).length(), 1e-3f)
        << "the target goes with the pan";
}

// In the camera mode the view is the selected course camera and a left drag moves it from
// where the view is: an orbit or pan there would move it away unseen, so those drags wait,
// as the view buttons do.
TEST_F(EditHistory, RightAndMiddleDragsWaitInTheCameraMode) {
    start_edit();
    ASSERT_TRUE(click("ToggleModeCamera"));
    frames(2);
    const Vec3 at = camera().position();
    const Vec3 course_camera = edit().rail_cam.at(0)->point;
    const float cx = screen_width() * 0.5f;
    const float cy = screen_height() * 0.5f;
    for (int button : {1, 2}) {
        SCOPED_TRACE(button);
        script().drag(cx, cy, cx + 200, cy - 80, 10, button);
        play_script();
        frames(1);
        EXPECT_NEAR(0.0f, (camera().position() - at).length(), 1e-4f);
        EXPECT_EQ(Edit::CD_XY, edit().edit_cam_dir_type);
    }
    EXPECT_NEAR(0.0f, (edit().rail_cam.at(0)->point - course_camera).length(), 1e-4f);
}

// Each shortcut does what its control does, and only where the control could be pressed.
TEST_F(EditHistory, ShortcutsDoWhatTheirControlsDo) {
    start_edit();
    add_line();
    add_line();
    keys({Key::Delete});
    EXPECT_EQ(1u, line(0).size());

    mode("ToggleModeEdit");  // DELETE is hidden outside the add mode
    keys({Key::Delete});
    EXPECT_EQ(1u, line(0).size());
    keys({Key::Num4});  // a view key still works there
    EXPECT_EQ(Edit::CD_SIDE, edit().edit_cam_dir_type);

    keys({Key::Ctrl, Key::S});  // a new course: Save asks for a slot
    EXPECT_TRUE(loaded("DialogSave"));
    keys({Key::Escape});
    frames(2);
    EXPECT_FALSE(loaded("DialogSave"));

    keys({Key::Ctrl, Key::N});  // changes: New asks whether to save them first
    EXPECT_TRUE(loaded("Dialog"));
    keys({Key::Ctrl, Key::Z});  // nothing under a dialog
    EXPECT_EQ(1u, line(0).size());
    press("Button_No");
    frames(1);
    EXPECT_TRUE(line(0).empty());
    press("Button_Undo");  // New was one step
    EXPECT_EQ(1u, line(0).size());
}

TEST_F(EditHistory, NumberKeysChooseTheViews) {
    start_edit();
    const std::pair<Key, Edit::enumCamDir> views[] = {{Key::Num2, Edit::CD_XZ},
                                                      {Key::Num3, Edit::CD_YZ},
                                                      {Key::Num4, Edit::CD_SIDE},
                                                      {Key::Num5, Edit::CD_ROTATION},
                                                      {Key::Num1, Edit::CD_XY}};
    for (const auto& [key, view] : views) {
        keys({key});
        EXPECT_EQ(view, edit().edit_cam_dir_type) << eng::key_name(key);
    }
}

TEST_F(EditHistory, F1ShowsAndHidesTheHelpAndEscapeClosesIt) {
    start_edit();
    keys({Key::F1});
    ASSERT_NE(nullptr, node("Panel_Help"));
    keys({Key::F1});
    EXPECT_EQ(nullptr, node("Panel_Help"));
    press("Button_Help");
    ASSERT_NE(nullptr, node("Panel_Help"));
    EXPECT_NE(nullptr, node("Help_Desktop"));
    EXPECT_EQ(nullptr, node("Help_Touch"));
    keys({Key::Escape});
    EXPECT_EQ(nullptr, node("Panel_Help"));
}

class EditHistoryOnThePhone : public EditHistory {
  protected:
    EditHistoryOnThePhone() : EditHistory(eng::Platform::Android) {}
};

// On the phone Escape is the Back key and nothing else: it closes none of the editor's own
// panels, and there are no keyboard shortcuts.
TEST_F(EditHistoryOnThePhone, EscapeStaysTheBackKey) {
    start_edit();
    add_point({0, -0.5f, -2});
    const std::string changed = document();
    press("Button_Help");
    // A phone has no keys to list: the help tells the touches.
    EXPECT_NE(nullptr, node("Help_Touch"));
    EXPECT_EQ(nullptr, node("Help_Desktop"));
    keys({Key::Escape});
    EXPECT_NE(nullptr, node("Panel_Help"));
    keys({Key::F1});
    EXPECT_NE(nullptr, node("Panel_Help"));
    keys({Key::Ctrl, Key::Z});
    EXPECT_EQ(changed, document());
}

}  // namespace
}  // namespace game::test
