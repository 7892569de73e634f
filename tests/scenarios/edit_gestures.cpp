#include <cmath>

#include "edit_scenario.h"
#include "engine/host/ScriptedHostBridge.h"
#include "engine/input/Keys.h"

namespace game::test {
namespace {

using eng::Vec3;

class EditGestures : public EditScenario {
  protected:
    // The view moves when nothing is grabbed: the edit mode's selection, with no tap target.
    void start_in_edit_mode() {
        start_edit();
        ASSERT_TRUE(click("ToggleModeEdit"));
    }
    Vec3 target() const { return edit().edit_cam_target->point; }
};

TEST_F(EditGestures, TapOrDragIsDecidedByTimeAndDistance) {
    struct Case {
        float pixels;
        int held_frames;  // at 60 frames a second
        bool tap;
    };
    // Frames between press and release: 1 per move plus the hold.
    const Case cases[] = {
        {10.0f, 22, true}, {10.0f, 34, false}, {15.0f, 2, true}, {17.0f, 2, false}};
    for (const Case& c : cases) {
        start_in_edit_mode();
        const Vec3 before = target();
        const Vec3 camera_before = camera().position();
        gesture(screen_centre(), screen_centre() + Vec3{c.pixels, 0.0f, 0.0f}, 2, c.held_frames);
        if (c.tap) {
            // A tap commits no pan.
            EXPECT_EQ(target(), before) << c.pixels << " px, " << c.held_frames;
        } else {
            EXPECT_TRUE(eng::approx_equal(target() - before, camera().position() - camera_before))
                << c.pixels << " px, " << c.held_frames;
            EXPECT_GT((target() - before).length(), 0.0f);
        }
        EXPECT_FALSE(edit().drag_flag);
        // A tap leaves the drag's displacement as it was; a drag release clears it.
        EXPECT_EQ(edit().drag_delta == Vec3::zero(), !c.tap);
    }
}

TEST_F(EditGestures, PanFollowsTheFingerAndTakesTheTargetAlong) {
    start_in_edit_mode();
    const Vec3 cam0 = camera().position();
    const Vec3 target0 = target();
    // At the target's depth a pixel is 2 tan(30) * 10 / 720 world units.
    const float per_pixel = 2.0f * std::tan(30.0f * eng::kDegToRad) * 10.0f / screen_height();
    gesture(screen_centre(), screen_centre() + Vec3{120.0f, -60.0f, 0.0f}, 10);
    const Vec3 moved = camera().position() - cam0;
    // The scene follows the finger: the camera goes the other way, in the screen's plane.
    EXPECT_NEAR(moved.x, -120.0f * per_pixel, 1e-3f);
    EXPECT_NEAR(moved.y, 60.0f * per_pixel, 1e-3f);
    EXPECT_NEAR(moved.z, 0.0f, 1e-4f);
    EXPECT_TRUE(eng::approx_equal(target() - target0, moved));
    // A later view change keeps the panned view.
    ASSERT_TRUE(click("Button_view_yz"));
    ASSERT_TRUE(click("Button_view_yz"));
    ASSERT_TRUE(click("Button_view_xy"));
    EXPECT_TRUE(eng::approx_equal(camera().position(), cam0 + moved));
}

TEST_F(EditGestures, OrbitTurnsAroundTheTargetAndStopsAtEightyDegrees) {
    start_in_edit_mode();
    ASSERT_TRUE(click("Button_view_rotation"));
    const Vec3 centre = target();
    auto pitch = [&] {
        const Vec3 d = camera().position() - centre;
        return std::asin(d.y / d.length()) * eng::kRadToDeg;
    };
    // A purely vertical drag does not move the camera.
    const Vec3 before = camera().position();
    gesture(screen_centre(), screen_centre() + Vec3{0.0f, -200.0f, 0.0f}, 10);
    EXPECT_EQ(camera().position(), before);

    // Right by a sixth of the screen height: 30 degrees of yaw; the finger far down
    // lifts the camera, but never past 80 degrees.
    gesture(screen_centre(), screen_centre() + Vec3{120.0f, -600.0f, 0.0f}, 10);
    EXPECT_NEAR(pitch(), 80.0f, 1e-3f);
    EXPECT_NEAR((camera().position() - centre).length(), 10.0f, 1e-4f);
    EXPECT_TRUE(
        eng::approx_equal(camera().forward(), eng::normalize(centre - camera().position())));
    EXPECT_EQ(target(), centre) << "the orbit leaves the target where it is";

    gesture(screen_centre(), screen_centre() + Vec3{10.0f, 2000.0f, 0.0f}, 10);
    EXPECT_NEAR(pitch(), -80.0f, 1e-3f);
}

TEST_F(EditGestures, OrbitYawFollowsTheFinger) {
    start_in_edit_mode();
    ASSERT_TRUE(click("Button_view_rotation"));
    const Vec3 centre = target();
    // A full screen height to the right is 180 degrees: the camera ends behind the target.
    gesture(screen_centre() - Vec3{screen_height() * 0.5f, 0.0f, 0.0f},
            screen_centre() + Vec3{screen_height() * 0.5f, 0.0f, 0.0f}, 20);
    EXPECT_TRUE(eng::approx_equal(camera().position() - centre, {0.0f, 0.0f, 10.0f}));
}

TEST_F(EditGestures, DragsDoNothingWhileTheMenuHasStoppedTime) {
    start_in_edit_mode();
    ASSERT_TRUE(click("Button_Menu"));
    frames(2);
    const Vec3 before = camera().position();
    GestureInfo down;
    down.ScreenPosition = screen_centre();
    edit().OnGestureDown(down);
    GestureInfo drag;
    drag.ScreenPosition = screen_centre() + Vec3{100.0f, 0.0f, 0.0f};
    edit().OnGestureDrag(drag);
    EXPECT_EQ(camera().position(), before);
    EXPECT_EQ(edit().drag_delta, Vec3::zero());
}

TEST_F(EditGestures, PickingRadiusGrowsWithTheScreenAndRefusesWhatIsBehind) {
    start_edit();
    const Vec3 cam = camera().position();
    float r = -1.0f;
    // Behind the camera, or 0.5 in front of it: never picked, the radius untouched.
    EXPECT_EQ(edit()._screen_distance(screen_centre(), cam - Vec3{0, 0, 3}, r), Edit::PICK_NONE);
    EXPECT_EQ(edit()._screen_distance(screen_centre(), cam + Vec3{0, 0, 0.5f}, r), Edit::PICK_NONE);
    EXPECT_EQ(r, -1.0f);
    // Straight ahead at the target: 0.25 units at distance 10, plus 8 px per 600 of height.
    const float d = edit()._screen_distance(screen_centre(), cam + Vec3{0, 0, 10}, r);
    EXPECT_NEAR(d, 0.0f, 1e-3f);
    const float quarter =
        0.25f * screen_height() / (2.0f * std::tan(30.0f * eng::kDegToRad) * 10.0f);
    EXPECT_NEAR(r, quarter + screen_height() * 8.0f / 600.0f, 1e-2f);
    EXPECT_NEAR(edit()._screen_distance(screen_centre() + Vec3{30, 40, 0}, cam + Vec3{0, 0, 10}, r),
                50.0f, 1e-3f);
}

class EditOnThePhone : public EditScenario {
  protected:
    EditOnThePhone() : EditScenario(eng::Platform::Android) {}
};

TEST_F(EditOnThePhone, BackKeyClosesTheMenuElseGoesHome) {
    start_edit();
    auto& host = engine_.get<eng::ScriptedHostBridge>();
    ASSERT_TRUE(click("Button_Menu"));
    frames(2);
    script().key(eng::Key::Escape);
    play_script();
    frames(1);
    EXPECT_FALSE(engine_.scenes().is_loaded("EditMenu"));
    EXPECT_EQ(time_scale(), 1.0f);
    EXPECT_EQ(host.count("go_home"), 0);

    script().key(eng::Key::Escape);
    play_script();
    EXPECT_EQ(host.count("go_home"), 1);
}

TEST_F(EditOnThePhone, AFingerPansAsTheMouseDoes) {
    start_edit();
    ASSERT_TRUE(click("ToggleModeEdit"));
    const Vec3 target0 = edit().edit_cam_target->point;
    const Vec3 c = screen_centre();
    script().touch_begin(0, c.x, c.y);
    for (int i = 1; i <= 10; ++i) script().touch_move(0, c.x + 10.0f * i, c.y);
    script().touch_end(0, c.x + 100.0f, c.y);
    play_script();
    frames(1);
    EXPECT_LT(edit().edit_cam_target->point.x, target0.x);
}

}  // namespace
}  // namespace game::test
