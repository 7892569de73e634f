/*
 * Drives the editor's camera mode through its real buttons, toggles and scripted drags, then
 * compares the course's camera list with what the view shows. The fixture supplies the lookups and
 * the drag helper. Each test opens the editor first, enters camera mode before touching its
 * controls, and lets frames run where the view or layout must catch up. Checks go both ways: the
 * selection index, the toggle labels and the rendered view have to agree on the same camera. Later
 * tests cover courses with more cameras than toggles, and saving and loading slots while a
 * selection is held.
 */
#include <string>

#include "edit_scenario.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/model/CourceData.h"

// The camera mode of the editor: the course cameras' controls, selecting, adding and
// deleting cameras, and the three ways a drag moves the selected one.

namespace game::test {
namespace {

using eng::Quat;
using eng::Vec3;

class EditCameras : public EditScenario {
  protected:
    void camera_mode() {
        edit().editmode_button(Edit::EM_CAMERA);
        ASSERT_EQ(edit().edit_mode, Edit::EM_CAMERA);
    }
    // A node that does not exist counts as not shown, so a negative check passes for a missing
    // control as well as a hidden one.
    bool shown(const std::string& name) const {
        eng::Node* n = node(name);
        return n && n->active_in_hierarchy();
    }
    // Nodes by name, the hidden ones too.
    eng::Node* control(const std::string& name) const { return CanvasEdit::search(name); }
    // The toggle itself must exist, since the lookup is dereferenced unchecked; only a missing
    // Text gives the empty string.
    std::string label(const std::string& toggle) const {
        auto* t = control(toggle)->get_component_in_children<eng::Text>();
        return t ? t->text() : "";
    }
    // The vertical centre is used so that controls of different heights on the same row compare
    // equal.
    float row_of(const std::string& name) const {
        const eng::Rect r = eng::screen_rect_of(*control(name));
        return r.y + r.height * 0.5f;
    }
    void expect_view_of(const RailCamera& cam) const {
        EXPECT_TRUE(eng::approx_equal(camera().position(), cam.point));
        // Compares the orientations by the angle between them, because different Euler angles can
        // describe the same rotation.
        EXPECT_LT(eng::angle_between(camera().rotation(), Quat::euler(cam.rot)), 0.01f);
    }
    // A finger drag from the middle of the screen by (dx, dy) pixels (y up).
    void drag_screen(float dx, float dy) {
        const float x = screen_width() * 0.5f;
        const float y = screen_height() * 0.5f;
        script().drag(x, y, x + dx, y + dy, 40);
        play_script();
        frames(1);
    }
};

TEST_F(EditCameras, CameraModeShowsTheSelectedCameraAndItsControlsOnly) {
    start_edit();
    ASSERT_EQ(edit().rail_cam.size(), 1u);
    camera_mode();
    frames(1);
    expect_view_of(RailCamera{});
    // Ties zero rotation to looking along +z, which the forward drags in the later tests rely on.
    EXPECT_TRUE(eng::approx_equal(camera().forward(), {0, 0, 1}));
    EXPECT_TRUE(shown("Toggle_Cam_1"));
    EXPECT_TRUE(toggle_on("Toggle_Cam_1"));
    EXPECT_FALSE(shown("Toggle_Cam_2"));
    EXPECT_TRUE(shown("Button_cam_add"));
    EXPECT_TRUE(shown("Button_cam_del"));
    EXPECT_TRUE(toggle_on("Toggle_Cam_move_forward"));
    for (const char* name :
         {"Toggle_Cam_move_height", "Toggle_Cam_move_forward", "Toggle_Cam_move_rotate"}) {
        EXPECT_TRUE(shown(name)) << name;
    }
    for (const char* name : {"Button_view_xy", "Button_view_rotation", "Button_view_reset"}) {
        EXPECT_FALSE(shown(name)) << name;
    }

    edit().editmode_button(Edit::EM_EDIT);
    frames(1);
    EXPECT_FALSE(shown("Toggle_Cam_1"));
    EXPECT_FALSE(shown("Button_cam_add"));
    EXPECT_FALSE(shown("Button_cam_del"));
    EXPECT_FALSE(shown("Toggle_Cam_move_rotate"));
    EXPECT_TRUE(shown("Button_view_xy"));
}

TEST_F(EditCameras, AddStopsAtFiveAndEveryNewCameraIsShown) {
    start_edit();
    camera_mode();
    // The course starts with one camera, so n is the count expected after each click, and n - 1
    // the index of the camera just added.
    for (int n = 2; n <= Edit::rail_cam_max; ++n) {
        SCOPED_TRACE(n);
        // Away from the default, so that the jump to the new camera shows.
        edit().rail_cam[edit().rail_cam_current]->point = {1, 2, 3};
        ASSERT_TRUE(click("Button_cam_add"));
        frames(1);
        ASSERT_EQ(edit().rail_cam.size(), static_cast<size_t>(n));
        EXPECT_EQ(edit().rail_cam_current, n - 1);
        EXPECT_TRUE(toggle_on(Edit::rail_cam_button_name[n - 1]));
        expect_view_of(RailCamera{});
        // The add button moves down to the next free row; delete sits beside the selection.
        if (n < Edit::rail_cam_max) {
            // Index n is the toggle after the new camera's. With five cameras there is no such
            // toggle, hence the guard.
            EXPECT_NEAR(row_of("Button_cam_add"), row_of(Edit::rail_cam_button_name[n]), 0.5f);
        }
        EXPECT_NEAR(row_of("Button_cam_del"), row_of(Edit::rail_cam_button_name[n - 1]), 0.5f);
    }
    EXPECT_FALSE(shown("Button_cam_add"));
    // Calls the handler directly, since the hidden button cannot be clicked: the limit has to hold
    // in the editor too, not just in the button's visibility.
    edit().editcam_add();
    EXPECT_EQ(edit().rail_cam.size(), 5u);
    // Adding cameras does not mark the course as changed.
    EXPECT_FALSE(edit().course_edit_flag);
}

TEST_F(EditCameras, DeleteKeepsASelectionAndAtLeastOneCamera) {
    start_edit();
    edit().rail_cam = {RailCamera::Create({1, 1, 1}, {}), RailCamera::Create({2, 2, 2}, {}),
                       RailCamera::Create({3, 3, 3}, {10, 20, 0})};
    camera_mode();
    ASSERT_TRUE(click("Toggle_Cam_3"));
    EXPECT_EQ(edit().rail_cam_current, 2);
    expect_view_of(*edit().rail_cam[2]);

    // Deleting the last of three (index 2) leaves no camera at that index, so the selection steps
    // back to index 1.
    ASSERT_TRUE(click("Button_cam_del"));
    ASSERT_EQ(edit().rail_cam.size(), 2u);
    EXPECT_EQ(edit().rail_cam_current, 1);
    EXPECT_TRUE(toggle_on("Toggle_Cam_2"));
    EXPECT_FALSE(shown("Toggle_Cam_3"));
    expect_view_of(*edit().rail_cam[1]);

    ASSERT_TRUE(click("Toggle_Cam_1"));
    ASSERT_TRUE(click("Button_cam_del"));
    // The first delete leaves only the camera at {2, 2, 2}. This second one must not empty the
    // list: one camera remains, with the default point and no rotation.
    ASSERT_TRUE(click("Button_cam_del"));
    ASSERT_EQ(edit().rail_cam.size(), 1u);
    EXPECT_EQ(edit().rail_cam[0]->point, RailCamera{}.point);
    EXPECT_EQ(edit().rail_cam[0]->rot, Vec3{});
    EXPECT_EQ(edit().rail_cam_current, 0);
    EXPECT_FALSE(edit().course_edit_flag);
}

TEST_F(EditCameras, ACourseWithMoreThanFiveCamerasOffersThemAll) {
    start_edit();
    RailCameraList seven;
    // The x coordinate equals the index, so a view or a stored camera tells which one it is.
    for (int i = 0; i < 7; ++i) seven.push_back(RailCamera::Create({float(i), 5, -14}, {}));
    edit().rail_cam = seven;
    edit().edit_rend();
    camera_mode();
    EXPECT_EQ(label("Toggle_Cam_1"), "CAM 1");
    EXPECT_FALSE(shown("Button_cam_add"));
    // Selecting the last toggle moves the window on, so the next cameras come into reach.
    ASSERT_TRUE(click("Toggle_Cam_5"));
    EXPECT_EQ(edit().rail_cam_current, 4);
    expect_view_of(*seven[4]);
    EXPECT_EQ(label("Toggle_Cam_1"), "CAM 3");
    EXPECT_EQ(label("Toggle_Cam_5"), "CAM 7");
    // The window now starts at index 2, so the selected camera, index 4, sits on the third toggle.
    // The next click on the fifth toggle therefore selects 2 + 4 = 6.
    EXPECT_TRUE(toggle_on("Toggle_Cam_3"));
    ASSERT_TRUE(click("Toggle_Cam_5"));
    EXPECT_EQ(edit().rail_cam_current, 6);
    expect_view_of(*seven[6]);
    // Nothing was dropped on the way.
    EXPECT_EQ(edit().rail_cam.size(), 7u);
    EXPECT_EQ(edit().rail_cam, seven);
    // Deleting brings the course within the toggles again.
    ASSERT_TRUE(click("Button_cam_del"));
    ASSERT_TRUE(click("Button_cam_del"));
    EXPECT_EQ(edit().rail_cam.size(), 5u);
    // With five cameras left the window must return to the start, or the first two would be out of
    // reach.
    EXPECT_EQ(edit().rail_cam_first, 0);
    EXPECT_EQ(label("Toggle_Cam_5"), "CAM 5");
}

TEST_F(EditCameras, SevenCamerasFromAFileSurviveLoadAndSave) {
    start_edit();
    RailCameraList seven;
    for (int i = 0; i < 7; ++i) seven.push_back(RailCamera::Create({float(i), 5, -14}, {}));
    ASSERT_TRUE(CourceData::save(1, edit().rail_command, edit().rail_vertex_list, seven));
    edit().course_load_slot(1);
    frames(1);
    ASSERT_EQ(edit().rail_cam.size(), 7u);
    camera_mode();
    ASSERT_TRUE(click("Toggle_Cam_5"));
    // The same toggle again: the first click moved the window, so it now stands for the seventh
    // camera.
    ASSERT_TRUE(click("Toggle_Cam_5"));
    EXPECT_EQ(edit().rail_cam_current, 6);
    ASSERT_TRUE(edit()._save(1));
    const auto back = CourceData::load(1);
    ASSERT_TRUE(back && back->rail_cam_list);
    ASSERT_EQ(back->rail_cam_list->size(), 7u);
    // An x of 6 shows that the seventh camera itself came back, not merely a list of the right
    // length.
    EXPECT_EQ((*back->rail_cam_list)[6]->point, Vec3(6, 5, -14));
}

TEST_F(EditCameras, ALoadedCourseWithFewerCamerasBringsTheSelectionIntoRange) {
    start_edit();
    edit().rail_cam = {RailCamera::Create({1, 1, 1}, {}), RailCamera::Create({2, 2, 2}, {}),
                       RailCamera::Create({3, 3, 3}, {}), RailCamera::Create({4, 4, 4}, {})};
    camera_mode();
    ASSERT_TRUE(click("Toggle_Cam_4"));
    ASSERT_EQ(edit().rail_cam_current, 3);
    // Written straight to the slot, so the editor still holds index 3 when it loads a course whose
    // only valid index is 0.
    ASSERT_TRUE(CourceData::save(1, edit().rail_command, edit().rail_vertex_list,
                                 {RailCamera::Create({7, 7, 7}, {})}));
    edit().course_load_slot(1);
    frames(1);
    // Loading picks the add or edit mode by itself, so camera mode has to be entered again.
    camera_mode();
    EXPECT_EQ(edit().rail_cam_current, 0);
    EXPECT_TRUE(toggle_on("Toggle_Cam_1"));
    expect_view_of(*edit().rail_cam[0]);
}

TEST_F(EditCameras, DragsMoveAndTurnTheSelectedCamera) {
    start_edit();
    camera_mode();
    const float h = screen_height();
    // A reference to the course's own camera, so the checks below read what each drag left there.
    RailCamera& cam = *edit().rail_cam[0];

    ASSERT_TRUE(click("Toggle_Cam_move_height"));
    EXPECT_EQ(edit().cam_move_type, Edit::CMT_HEIGHT);
    // From {0, 5, -14}: x becomes 0 + 9 and y becomes 5 + 4.5, while z stays. The distances are
    // fractions of the screen height, so the result does not depend on the window size.
    drag_screen(h * 0.5f, h * 0.25f);  // 90 and 45 degrees: 9 right, 4.5 up
    EXPECT_TRUE(eng::approx_equal(cam.point, {9, 9.5f, -14})) << cam.point.x << " " << cam.point.y;
    expect_view_of(cam);

    ASSERT_TRUE(click("Toggle_Cam_move_forward"));
    // The camera still faces +z, so only z changes: -14 + 9 = -5. Turning is tested last because
    // it would change this direction.
    drag_screen(0, h * 0.5f);  // 9 along the view
    EXPECT_TRUE(eng::approx_equal(cam.point, {9, 9.5f, -5}));

    ASSERT_TRUE(click("Toggle_Cam_move_rotate"));
    // The drag ends one and a half screen heights below the bottom edge, far enough to run into
    // the pitch limit.
    drag_screen(h * 0.5f, -h * 2.0f);  // yaw 90 right; pitch 360 down, stopped at 80
    EXPECT_TRUE(eng::approx_equal(cam.rot, {80, 90, 0})) << cam.rot.x << " " << cam.rot.y;
    expect_view_of(cam);
    EXPECT_TRUE(eng::approx_equal(cam.point, {9, 9.5f, -5}));
    EXPECT_FALSE(edit().course_edit_flag);
}

TEST_F(EditCameras, ZoomLeavesTheCourseCameraWhereTheViewShowsIt) {
    start_edit();
    camera_mode();
    frames(1);
    EXPECT_FALSE(shown("Slider"));
    // The slider's handler and the wheel reach the editor even with the chip hidden (a script
    // or a frame that still had it): neither moves the view off the course camera.
    edit().view_zoom(6.0f);
    script().wheel(screen_width() * 0.5f, screen_height() * 0.5f, 4);
    play_script();
    frames(1);
    expect_view_of(*edit().rail_cam[0]);
    // The offset must stay exactly zero, not just small enough for the view comparison to pass.
    EXPECT_EQ(edit().edit_cam_offset, 0.0f);

    ASSERT_TRUE(click("Toggle_Cam_move_forward"));
    // Half a screen height is 90 degrees, so 100/720 of it is 25. The result, -14 + 2.5 = -11.5,
    // also shows that the earlier zoom attempts did not leak into the camera's point.
    drag_screen(0, 100.0f * screen_height() / 720.0f);  // 25 degrees: 2.5 along the view
    EXPECT_TRUE(eng::approx_equal(edit().rail_cam[0]->point, {0, 5, -11.5f}));
    expect_view_of(*edit().rail_cam[0]);

    edit().editmode_button(Edit::EM_EDIT);
    frames(1);
    EXPECT_TRUE(shown("Slider"));
}

}  // namespace
}  // namespace game::test
