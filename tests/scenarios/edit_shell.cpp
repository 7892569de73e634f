/*
 * Checks the editor scene around the actual building of track: camera views, zoom, mode toggles,
 * panel controls, gestures, menus and a start that fails. Most tests load the scene with
 * start_edit(), press controls by name and compare the editor's fields with the camera and the
 * widgets, since a press has to change all of them together. Camera places are measured from the
 * edit target, 10 units away when the zoom offset is 0. The scene starts in add mode with the XY
 * view, so several tests first leave that state to make the press under test a real change.
 */
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "edit_scenario.h"
#include "engine/ui/Slider.h"
#include "game/editor/ButtonControllerEdit.h"
#include "game/input/InputGestureManager.h"

namespace game::test {
namespace {

using eng::Vec3;

class EditShell : public EditScenario {
  protected:
    Vec3 target() const { return edit().edit_cam_target->point; }
    // The camera's place seen from its target.
    Vec3 camera_from_target() const { return camera().position() - target(); }
    eng::Slider& zoom_slider() const { return *node("Slider")->get_component<eng::Slider>(); }
};

// Pins the starting state that the other tests build on: one elevator, add mode, an open end and
// the camera 10 units in front of it.
TEST_F(EditShell, FreshEditorHasOneElevatorAndLooksAlongZAtItsExit) {
    start_edit();
    ASSERT_EQ(edit().rail_command.size(), 1u);
    EXPECT_EQ(edit().rail_command[0]->type, RailCommand::RCT_ELEVATOR);
    EXPECT_EQ(edit().rail_command[0]->point, Vec3(5.0f, 0.0f, -3.0f));
    EXPECT_EQ(edit().edit_mode, Edit::EM_ADD);
    EXPECT_TRUE(toggle_on("ToggleModeAdd"));
    EXPECT_FALSE(toggle_on("ToggleModeEdit"));
    ASSERT_NE(edit().last_vertex, nullptr);
    const Vec3 exit = edit().last_vertex->point;
    EXPECT_TRUE(eng::approx_equal(target(), exit));
    EXPECT_TRUE(eng::approx_equal(camera().position(), exit - Vec3{0.0f, 0.0f, 10.0f}));
    EXPECT_TRUE(eng::approx_equal(camera().forward(), {0.0f, 0.0f, 1.0f}));
    // The open line has a list for the points that will be added to it.
    EXPECT_EQ(edit().rail_vertex_list.size(), 1u);
    EXPECT_TRUE(shown("Button_add_menu"));
    EXPECT_TRUE(shown("Button_add_delete"));
    // The axis cross of the editing area lies on the ground, on the editor-only layer.
    eng::Node& bg = *node("BG");
    int lines = 0;
    // The node has its children filtered by name, so only those called "Line" count towards the
    // cross.
    for (const auto& child : bg.children()) {
        if (child->name() != "Line") continue;
        ++lines;
        EXPECT_EQ(child->layer(), eng::layer_from_name("EDIT"));
    }
    EXPECT_EQ(lines, 2);
    // This camera must not see the editor-only layer, or the axis cross and other editing aids
    // would appear in its pictures.
    EXPECT_FALSE(node("Capture Camera")
                     ->get_component<eng::Camera>()
                     ->sees_layer(eng::layer_from_name("EDIT")));
}

// Holds the buttons pressed in order from a fresh editor and the view expected after the last one.
// The flag is stored apart from the direction because it cannot always be read from it: the top
// view looks along {0, -1, 0} whether reversed or not.
struct ViewCase {
    std::vector<const char*> presses;
    Vec3 dir;  // from the camera towards the target
    bool reversed;
};

class EditViews : public EditShell, public testing::WithParamInterface<ViewCase> {};

// The camera stands against its line of sight. For the YZ view, dir {1, 0, 0} times -10 puts it at
// {-10, 0, 0} from the target, looking along +x.
TEST_P(EditViews, ButtonsPlaceTheCameraAroundTheTarget) {
    start_edit();
    for (const char* b : GetParam().presses) ASSERT_TRUE(click(b)) << b;
    EXPECT_TRUE(eng::approx_equal(edit().edit_cam_dir_vec, GetParam().dir));
    EXPECT_EQ(edit().edit_cam_reverse_flag, GetParam().reversed);
    EXPECT_TRUE(eng::approx_equal(camera_from_target(), GetParam().dir * -10.0f));
    EXPECT_TRUE(eng::approx_equal(camera().forward(), GetParam().dir));
}

// The fresh editor already shows XY, so its first XY press is a second one and flips.
INSTANTIATE_TEST_SUITE_P(
    Presses, EditViews,
    testing::Values(
        ViewCase{{"Button_view_xy"}, {0, 0, -1}, true},
        ViewCase{{"Button_view_yz", "Button_view_xy"}, {0, 0, 1}, false},
        ViewCase{{"Button_view_yz", "Button_view_xy", "Button_view_xy"}, {0, 0, -1}, true},
        ViewCase{{"Button_view_yz", "Button_view_xy", "Button_view_xy", "Button_view_xy"},
                 {0, 0, 1},
                 false},
        ViewCase{{"Button_view_xz"}, {0, -1, 0}, false},
        ViewCase{{"Button_view_xz", "Button_view_xz"}, {0, -1, 0}, true},
        ViewCase{{"Button_view_xz", "Button_view_xz", "Button_view_xz"}, {0, -1, 0}, false},
        ViewCase{{"Button_view_xz", "Button_view_xz", "Button_view_yz"}, {1, 0, 0}, false},
        ViewCase{{"Button_view_yz", "Button_view_yz"}, {-1, 0, 0}, true},
        // Across the open end, which heads -x out of the elevator.
        ViewCase{{"Button_view_side"}, {0, 0, 1}, false},
        ViewCase{{"Button_view_side", "Button_view_side"}, {0, 0, -1}, true}));

// Looking straight down, the line of sight is parallel to the world's y axis, so y cannot serve as
// the up direction and the view needs one of its own.
TEST_F(EditShell, TopViewKeepsZUpOnTheScreen) {
    start_edit();
    ASSERT_TRUE(click("Button_view_xz"));
    EXPECT_TRUE(eng::approx_equal(camera().up(), {0.0f, 0.0f, 1.0f}));
}

// Switching to the orbit changes the view type only. The comparison is exact, so even a
// recalculation with a small rounding error would show.
TEST_F(EditShell, OrbitButtonLeavesTheCameraWhereItIs) {
    start_edit();
    ASSERT_TRUE(click("Button_view_yz"));
    const Vec3 before = camera().position();
    ASSERT_TRUE(click("Button_view_rotation"));
    EXPECT_EQ(edit().edit_cam_dir_type, Edit::CD_ROTATION);
    EXPECT_EQ(camera().position(), before);
}

// The offset is (value - 80) * 0.1 and the distance is 10 minus the offset: 160 gives 8 and 2
// units, 0 gives -8 and 18 units, 81 gives 0.1 and 9.9 units. The last step returns to 80 to show
// that the zoom does not add up from one setting to the next.
TEST_F(EditShell, ZoomSliderRunsFromEighteenToTwoUnits) {
    start_edit();
    struct Step {
        float position;  // the slider's own value: 0 .. 160 steps of 0.1
        float offset;
        float distance;
    };
    for (const Step s : {Step{160.0f, 8.0f, 2.0f}, Step{0.0f, -8.0f, 18.0f},
                         Step{81.0f, 0.1f, 9.9f}, Step{80.0f, 0.0f, 10.0f}}) {
        zoom_slider().set_value(s.position);
        EXPECT_FLOAT_EQ(edit().edit_cam_offset, s.offset);
        EXPECT_NEAR(camera_from_target().length(), s.distance, 1e-4f) << s.position;
        EXPECT_TRUE(eng::approx_equal(camera().forward(), {0.0f, 0.0f, 1.0f}));
    }
}

// view_zoom takes the offset itself, not a slider value. 10 - 4 leaves 6 units, and as the YZ view
// looks along +x the camera ends at x = -6 from the target.
TEST_F(EditShell, ZoomInTheOrbitMovesAlongTheLineOfSight) {
    start_edit();
    ASSERT_TRUE(click("Button_view_yz"));
    ASSERT_TRUE(click("Button_view_rotation"));
    edit().view_zoom(4.0f);
    EXPECT_TRUE(eng::approx_equal(camera_from_target(), {-6.0f, 0.0f, 0.0f}));
}

TEST_F(EditShell, ZoomOutsideItsRangeNeverReachesTheCamera) {
    start_edit();
    const Vec3 before = camera().position();
    // These values are refused with a warning and the old offset stays, instead of being limited.
    // Comparisons with NaN are false, so a plain range check could let it through to the camera's
    // position.
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        edit().view_zoom(bad);
        EXPECT_EQ(camera().position(), before);
        EXPECT_EQ(edit().edit_cam_offset, 0.0f);
    }
    EXPECT_TRUE(logged(eng::LogLevel::Warning, "Edit: zoom"));
    // Past the target the camera would turn round; it stops at the slider's end.
    edit().view_zoom(25.0f);
    // A finite value out of range is limited instead: 25 becomes 8, which leaves the camera 2
    // units in front of the target.
    EXPECT_EQ(edit().edit_cam_offset, 8.0f);
    EXPECT_NEAR(camera_from_target().length(), 2.0f, 1e-4f);
}

// View, zoom and target are all disturbed first, so a reset that forgets one of them fails. The
// slider value of 130 stands for (130 - 80) * 0.1 = 5.
TEST_F(EditShell, ResetGoesBackToTheOpenEndFromTheFront) {
    start_edit();
    ASSERT_TRUE(click("Button_view_yz"));
    zoom_slider().set_value(130.0f);
    EXPECT_FLOAT_EQ(edit().edit_cam_offset, 5.0f);
    edit().edit_cam_target->point = {1.0f, 2.0f, 3.0f};
    ASSERT_TRUE(click("Button_view_reset"));
    EXPECT_EQ(edit().edit_cam_dir_type, Edit::CD_XY);
    EXPECT_FALSE(edit().edit_cam_reverse_flag);
    EXPECT_EQ(edit().edit_cam_offset, 0.0f);
    EXPECT_TRUE(eng::approx_equal(target(), edit().last_vertex->point));
    EXPECT_TRUE(eng::approx_equal(camera_from_target(), {0.0f, 0.0f, -10.0f}));
    EXPECT_EQ(zoom_slider().value(), 80.0f) << "the slider shows the zoom gone";
}

// With no open end last_vertex is null, so the reset must use the fixed point {0, 5, 0}. It writes
// that into the existing target object, which the pointer comparison checks.
TEST_F(EditShell, ResetWithoutAnOpenEndLooksAtTheMiddleOfTheArea) {
    start_edit();
    close_every_line();
    const RailVertex* kept = edit().edit_cam_target.get();
    edit().view_reset();
    EXPECT_EQ(edit().edit_cam_target.get(), kept);
    EXPECT_EQ(target(), Vec3(0.0f, 5.0f, 0.0f));
    EXPECT_TRUE(eng::approx_equal(camera().position(), {0.0f, 5.0f, -10.0f}));
}

// The limits are -20 to 20 in x, 0 to 20 in y and -10 to 10 in z. They have no more than four
// decimals themselves, so rounding after the clamp cannot leave the area: 19.99999 becomes 20, not
// more. Inside the area 1.23456 becomes 1.2346.
TEST(EditLimit, ClampsToTheAreaThenRoundsToFourDecimals) {
    struct Case {
        Vec3 in;
        Vec3 out;
    };
    const Case cases[] = {
        {{25.0f, -1.0f, 12.5f}, {20.0f, 0.0f, 10.0f}},
        {{-20.5f, 20.00001f, -10.2f}, {-20.0f, 20.0f, -10.0f}},
        {{1.23456f, 0.00004f, -3.99996f}, {1.2346f, 0.0f, -4.0f}},
        {{0.5f, 19.99999f, 9.99999f}, {0.5f, 20.0f, 10.0f}},
    };
    for (const Case& c : cases) {
        // editlimit changes its argument in place, so it gets a copy of the constant case.
        Vec3 p = c.in;
        Edit::editlimit(p);
        EXPECT_FLOAT_EQ(p.x, c.out.x);
        EXPECT_FLOAT_EQ(p.y, c.out.y);
        EXPECT_FLOAT_EQ(p.z, c.out.z);
    }
}

TEST_F(EditShell, AddModeWithEveryLineClosedFallsBackToEditMode) {
    start_edit();
    // Leaves add mode before the lines are closed, so that the later press on the add toggle is a
    // real request to enter it.
    ASSERT_TRUE(click("ToggleModeEdit"));
    close_every_line();
    ASSERT_TRUE(click("ToggleModeAdd"));
    // Add mode needs an open end to build on. When the request is turned down the toggles have to
    // follow the mode, or the panel would show add while the editor is in edit mode.
    EXPECT_EQ(edit().edit_mode, Edit::EM_EDIT);
    EXPECT_TRUE(toggle_on("ToggleModeEdit"));
    EXPECT_FALSE(toggle_on("ToggleModeAdd"));
    EXPECT_FALSE(shown("Button_add_menu"));
}

TEST_F(EditShell, ModeTogglesAreOneExclusiveGroup) {
    start_edit();
    struct Step {
        const char* toggle;
        Edit::enumEditMode mode;
        bool add_buttons;
    };
    // Add comes last because the fresh editor is already in that mode; in this order each press
    // changes the mode.
    for (const Step s : {Step{"ToggleModeEdit", Edit::EM_EDIT, false},
                         Step{"ToggleModeCamera", Edit::EM_CAMERA, false},
                         Step{"ToggleModeAdd", Edit::EM_ADD, true}}) {
        ASSERT_TRUE(click(s.toggle));
        EXPECT_EQ(edit().edit_mode, s.mode) << s.toggle;
        // Counts the toggles that are on, since the mode alone would not reveal a second one left
        // lit.
        int on = 0;
        for (const char* t : {"ToggleModeAdd", "ToggleModeEdit", "ToggleModeCamera"})
            on += toggle_on(t);
        EXPECT_EQ(on, 1);
        EXPECT_TRUE(toggle_on(s.toggle));
        EXPECT_EQ(shown("Button_add_menu"), s.add_buttons);
    }
    EXPECT_EQ(edit().edit_sub_mode, Edit::ESM_SELECT);
}

TEST_F(EditShell, RebuildKeepsAListForTheOpenLine) {
    start_edit();
    // A course whose open line has no list of its own yet (as a loaded file may be).
    edit().rail_vertex_list.clear();
    edit().edit_rend();
    // The builder's current line is an index into rail_vertex_list. Without the list that
    // edit_rend adds, index 0 would lie outside it when the next point is put there.
    ASSERT_EQ(builder().rail_current_line, 0);
    ASSERT_EQ(edit().rail_vertex_list.size(), 1u);
    EXPECT_TRUE(edit().rail_vertex_list[0].empty());
}

TEST_F(EditShell, CameraMoveTogglesSetTheMoveType) {
    start_edit();
    ASSERT_TRUE(click("ToggleModeCamera"));
    struct Step {
        const char* toggle;
        Edit::EnumCamMoveType type;
    };
    for (const Step s : {Step{"Toggle_Cam_move_rotate", Edit::CMT_ROTATE},
                         Step{"Toggle_Cam_move_height", Edit::CMT_HEIGHT},
                         Step{"Toggle_Cam_move_forward", Edit::CMT_FORWARD}}) {
        ASSERT_TRUE(click(s.toggle));
        EXPECT_EQ(edit().cam_move_type, s.type) << s.toggle;
        // As with the modes, one lit toggle out of three shows that pressing one has released the
        // others.
        int on = 0;
        for (const char* t :
             {"Toggle_Cam_move_height", "Toggle_Cam_move_forward", "Toggle_Cam_move_rotate"}) {
            on += toggle_on(t);
        }
        EXPECT_EQ(on, 1);
    }
}

TEST_F(EditShell, MarbleToggleDropsAndTakesTheTestBalls) {
    start_edit();
    ASSERT_TRUE(click("ToggleMarble"));
    EXPECT_TRUE(edit().ball_test_enable);
    EXPECT_GT(node("Balls")->child_count(), 0u);
    ASSERT_TRUE(click("ToggleMarble"));
    EXPECT_FALSE(edit().ball_test_enable);
    // The balls need not be gone within the click, so they are counted only after a frame has run.
    frames(1);
    EXPECT_EQ(node("Balls")->child_count(), 0u);
}

TEST_F(EditShell, GesturesReachTheEditorOnlyWhileItIsEnabled) {
    start_edit();
    // Refers to the manager's own list, not a copy, so each call of the lambda counts the current
    // entries. Expecting exactly 1 also catches an editor that registers twice, which would
    // receive each gesture twice.
    auto& gestures = node("InputGestureManager")->get_component<InputGestureManager>()->Gestures();
    auto registered = [&] {
        return std::count(gestures.begin(), gestures.end(), static_cast<InputGesture*>(&edit()));
    };
    EXPECT_EQ(registered(), 1);
    edit().set_enabled(false);
    EXPECT_EQ(registered(), 0);
    edit().set_enabled(true);
    EXPECT_EQ(registered(), 1);
}

TEST_F(EditShell, PanelFindsControlsByNameAndTag) {
    start_edit();
    EXPECT_EQ(CanvasEdit::search("Button_view_xz"), node("Button_view_xz"));
    EXPECT_EQ(CanvasEdit::search("Nowhere"), nullptr);
    EXPECT_TRUE(logged(eng::LogLevel::Warning, "Not found objname:Nowhere"));
    EXPECT_EQ(CanvasEdit::search_tag("ugui_view_change").size(), 6u);
    EXPECT_EQ(CanvasEdit::search_tag("ugui_cammove_change").size(), 3u);

    // Returns the nodes it switched, which lets the test check them after they are hidden.
    // CanvasEdit::search still finds a hidden control, and the next step depends on that to show
    // one again.
    const auto hidden = CanvasEdit::SetActiveWithTag("ugui_view_change", false);
    ASSERT_EQ(hidden.size(), 6u);
    for (eng::Node* n : hidden) EXPECT_FALSE(n->active_self()) << n->name();
    EXPECT_EQ(CanvasEdit::SetActive("Button_view_xz", true), CanvasEdit::search("Button_view_xz"));
    EXPECT_TRUE(CanvasEdit::search("Button_view_xz")->active_self());
    EXPECT_EQ(CanvasEdit::SetActive("Nowhere", true), nullptr);
}

TEST_F(EditShell, UnknownButtonNamesAreNotImplemented) {
    start_edit();
    auto& buttons = *node("Canvas")->get_component<ButtonControllerEdit>();
    try {
        // Called directly, as the panel has no such control to click. The line after it is reached
        // only if nothing is thrown.
        buttons.OnClick("Button_Teleport");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Not implemented!! : Button_Teleport");
    }
}

TEST_F(EditShell, FileMenuStopsTimeAndEveryWayOutStartsIt) {
    start_edit();
    for (const char* way_out : {"Button_Back", "menu_bg"}) {
        // The second turn opens the menu again after it was left the first way, so a state left
        // over from closing would show here.
        ASSERT_TRUE(click("Button_Menu"));
        // Checked before any frame runs: time stops with the press, not when the menu scene has
        // loaded. On the way out it likewise runs again before the scene is gone.
        EXPECT_EQ(time_scale(), 0.0f);
        frames(2);
        ASSERT_TRUE(engine_.scenes().is_loaded("EditMenu"));
        ASSERT_TRUE(click(way_out)) << way_out;
        EXPECT_EQ(time_scale(), 1.0f) << way_out;
        frames(1);
        EXPECT_FALSE(engine_.scenes().is_loaded("EditMenu")) << way_out;
    }
}

TEST_F(EditShell, PieceChooserCancelOnlyCloses) {
    start_edit();
    // Loads the chooser directly on top of the editor, so that Cancel is tested apart from the
    // button that opens it.
    engine_.scenes().load_additive("EditAdd");
    frames(2);
    ASSERT_TRUE(engine_.scenes().is_loaded("EditAdd"));
    const size_t commands = edit().rail_command.size();
    ASSERT_TRUE(click("Button_Cancel"));
    frames(1);
    EXPECT_FALSE(engine_.scenes().is_loaded("EditAdd"));
    EXPECT_EQ(edit().rail_command.size(), commands);
    EXPECT_EQ(edit().edit_mode, Edit::EM_ADD);
}

TEST_F(EditShell, SceneWithoutANamedNodeStopsTheEditorAtStart) {
    // The renaming follows the normal build, so the scene differs from the real one in a single
    // node name. It has to happen while the scene is being built, before the controller looks for
    // its nodes.
    engine_.scenes().register_scene("EditWithoutTestCamera", [](eng::Scene& scene) {
        build_edit_scene(scene);
        scene.root().find_child("Test Camera")->set_name("Some Camera");
    });
    // Loaded by hand because start_edit() asserts that the editor did start, which must not happen
    // here.
    engine_.scenes().load("EditWithoutTestCamera");
    frames(3);
    EXPECT_TRUE(logged(eng::LogLevel::Error, "Edit: the scene has no node \"Test Camera\""));
    ASSERT_NE(edit_or_null(), nullptr);
    // The component stays in the scene but is switched off with its mode at EM_NONE, so other code
    // can still find it and has to cope with that state.
    EXPECT_FALSE(edit().enabled());
    EXPECT_EQ(edit().edit_mode, Edit::EM_NONE);
    // Gestures and buttons reach no half-started editor.
    gesture(screen_centre(), screen_centre() + Vec3{80.0f, 0.0f, 0.0f}, 5);
    frames(5);
}

}  // namespace
}  // namespace game::test
