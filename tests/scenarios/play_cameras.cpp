/*
 * Checks the cameras and the speed display of a running play scene. A test stores a small course
 * and a saved view, starts the scene, then drives it by button clicks, scripted pointer input or
 * direct calls, and compares the camera's pose, the HUD and the prefs with worked-out values. The
 * tap and speed cases reuse the same fixture with a table of values. Settings have to be stored
 * before the scene starts; ball velocities and speed peaks are set after it, on the live game.
 */
#include "TestNames.h"
#include "engine/math/Quat.h"
#include "play_scenario.h"

namespace game::test {
namespace {

using eng::Quat;
using eng::Vec3;

class PlayCameras : public PlayScenario {
  protected:
    // The small course with `cameras` fixed cameras, seen first in view (type, index).
    void start_with(int cameras, Game::enumCamType type, int index) {
        // Course, current course and saved view all go in before start_main, so that the scene
        // comes up in the requested view without a click.
        store_course(0, cameras);
        SaveData::savedata_current_course(0);
        SaveData::cam_save(type, index);
        start_main();
    }
    eng::Node& cam() { return *engine_.scenes().find("Main Camera"); }
    // The camera looks as Euler(angles) would have it.
    void expect_turned(Vec3 angles) {
        // Compares the angle between the two rotations rather than Euler components, since
        // different angle triples can describe the same turn.
        EXPECT_LT(eng::angle_between(cam().rotation(), Quat::euler(angles)), 0.01f)
            << "want " << angles.x << ", " << angles.y << ", " << angles.z;
    }
    // Expects fixed camera `index` at x = index with a tilt of 10 + index degrees, so neighbouring
    // cameras cannot be mistaken for each other: camera 1 stands at (1, 5, -14), tilted 11. The
    // turn is checked without any drag offset, so call it before dragging.
    void expect_fixed(int index) {
        EXPECT_EQ(game().cam_type, Game::CT_FAR);
        EXPECT_EQ(game().camera_index, index);
        EXPECT_TRUE(eng::approx_equal(cam().position(), {static_cast<float>(index), 5.0f, -14.0f}));
        expect_turned({10.0f + static_cast<float>(index), 0.0f, 0.0f});
        EXPECT_FALSE(hud_shown("Button_ball_change"));
        EXPECT_FALSE(hud_shown("Text_Speed"));
    }
};

TEST_F(PlayCameras, ViewButtonRunsFromSideThroughChaseAndEveryFixedCamera) {
    start_with(3, Game::CT_SIDE, 0);
    EXPECT_EQ(game().cam_type, Game::CT_SIDE);
    EXPECT_TRUE(hud_shown("Button_ball_change"));
    EXPECT_TRUE(hud_shown("Text_Max"));

    ASSERT_TRUE(click("Button_view_change"));
    EXPECT_EQ(game().cam_type, Game::CT_CHASE);
    EXPECT_TRUE(hud_shown("Button_ball_change"));
    // Three stored cameras give three fixed stops, and each click also has to save the index it
    // reached. The click after the last one closes the cycle at the side view with index 0.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(click("Button_view_change"));
        expect_fixed(i);
        EXPECT_EQ(prefs().get_int("current_camera_index"), i);
    }
    ASSERT_TRUE(click("Button_view_change"));
    EXPECT_EQ(game().cam_type, Game::CT_SIDE);
    EXPECT_EQ(game().camera_index, 0);
    EXPECT_EQ(prefs().get_int("current_camera_type"), Game::CT_SIDE);
    EXPECT_EQ(prefs().get_int("version"), 1);
}

TEST_F(PlayCameras, SavedIndexBeyondTheCourseWraps) {
    // Index 5 with two cameras ends as 5 mod 2 = 1, and the usable index replaces the 5 in the
    // prefs.
    start_with(2, Game::CT_FAR, 5);
    expect_fixed(1);
    EXPECT_EQ(prefs().get_int("current_camera_index"), 1);
}

TEST_F(PlayCameras, StoredTypeThatIsNoViewStartsFixed) {
    // 7 is cast in to stand for a damaged setting; the saved index 1 is still honoured.
    start_with(2, static_cast<Game::enumCamType>(7), 1);
    expect_fixed(1);
}

TEST_F(PlayCameras, SideAndChaseViewsSitBehindTheBall) {
    start_with(1, Game::CT_SIDE, 0);
    eng::Node& ball = *game().ball;
    // One frame lets the camera catch up with the ball before their positions are compared.
    frames(1);
    EXPECT_TRUE(eng::approx_equal(cam().position(), ball.position() + Vec3{0.0f, 1.0f, -2.0f}));
    EXPECT_TRUE(eng::approx_equal(cam().forward(), eng::normalize({0.0f, -1.0f, 2.0f})));

    // A ball standing still is followed from -x, looking towards +x.
    game().cam_type = Game::CT_CHASE;
    game().cam_chase_rb->set_velocity(Vec3::zero());
    // Called directly, with no frame between, so physics cannot change the velocity just set.
    game().chase();
    EXPECT_TRUE(eng::approx_equal(cam().position(), ball.position() + Vec3{-2.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(eng::approx_equal(cam().forward(), eng::normalize({2.0f, -1.0f, 0.0f})));

    // A moving ball is followed along its horizontal travel only.
    game().cam_chase_rb->set_velocity({0.0f, -7.0f, -3.0f});
    // The fall of -7 is ignored and (0, 0, -3) gives the direction -z, so the camera sits 2 behind
    // at +z and 1 above.
    game().chase();
    EXPECT_TRUE(eng::approx_equal(cam().position(), ball.position() + Vec3{0.0f, 1.0f, 2.0f}));
}

TEST_F(PlayCameras, DragTurnsAFixedCameraAtMostAQuarterTurnAndContinuesFromThere) {
    start_with(1, Game::CT_FAR, 0);
    const float h = engine_.get<eng::Input>().screen_height();
    ASSERT_GT(h, 0.0f);

    // The whole screen height upwards is 100 drag units: the tilt stops at 90.
    script().drag(640.0f, 0.0f, 640.0f, h, 30);
    // play_script returns once the input is used up; the extra frame lets the game act on the
    // release before the offset is read.
    play_script();
    frames(1);
    EXPECT_FLOAT_EQ(game().camera_offset.x, -90.0f);
    EXPECT_FLOAT_EQ(game().camera_offset.y, 0.0f);
    expect_turned({10.0f - 90.0f, 0.0f, 0.0f});

    // Half the height down and a quarter of it to the right, from the committed offset.
    script().press(640.0f, h * 0.75f);
    // Half the height down adds 50 to the tilt and a quarter to the right adds 25 to the turn.
    // From the stored -90 that makes -40; had the first drag stored its unclamped -100, it would
    // be -50.
    for (int i = 1; i <= 20; ++i) {
        const float t = static_cast<float>(i) / 20.0f;
        script().move(640.0f + t * h * 0.25f, h * 0.75f - t * h * 0.5f);
    }
    play_script();
    frames(1);
    expect_turned({10.0f - 40.0f, 25.0f, 0.0f});
    // While the pointer is down the camera already shows the sum, but camera_offset keeps the
    // value the drag began with.
    EXPECT_FLOAT_EQ(game().camera_offset.x, -90.0f);  // not committed before the release
    script().release(640.0f + h * 0.25f, h * 0.25f);
    play_script();
    frames(1);
    EXPECT_NEAR(game().camera_offset.x, -40.0f, 1e-3f);
    EXPECT_NEAR(game().camera_offset.y, 25.0f, 1e-3f);

    // The next fixed view starts from no offset.
    game().camera_offset = {5.0f, 5.0f, 0.0f};
    game().view_change(true);  // one camera: on to the side view
    EXPECT_EQ(game().cam_type, Game::CT_SIDE);
    EXPECT_TRUE(eng::approx_equal(game().camera_offset, Vec3::zero()));
}

// One press for the tap test. It counts as a tap only if it is both short and nearly still;
// failing either makes it a drag.
struct PressCase {
    const char* what;
    int held_frames;  // from press to release, at least 2
    float moved;      // pixels between press and release
    bool is_tap;
};

class PlayTaps : public PlayCameras, public testing::WithParamInterface<PressCase> {};

TEST_P(PlayTaps, ShortAndStillIsATapElseADrag) {
    const PressCase c = GetParam();
    start_with(1, Game::CT_FAR, 0);
    ASSERT_TRUE(game().ui_visible);
    const float h = engine_.get<eng::Input>().screen_height();
    const float to = 360.0f + c.moved;
    // Press, move and release take a frame each, so waiting held_frames - 2 puts the release
    // exactly held_frames after the press; fewer than 2 would make the wait negative. The movement
    // is upwards, which gives a negative tilt: 16 px on a screen 720 high commits -1600 / 720,
    // about -2.22.
    script().press(640.0f, 360.0f).wait(c.held_frames - 2).move(640.0f, to).release(640.0f, to);
    play_script();
    frames(1);
    EXPECT_EQ(game().ui_visible, !c.is_tap) << c.what;
    EXPECT_EQ(hud_shown("Button_view_change"), !c.is_tap) << c.what;
    EXPECT_EQ(hud_shown("Button_Menu"), !c.is_tap) << c.what;
    // A drag commits its movement; a tap does not.
    EXPECT_FLOAT_EQ(game().camera_offset.x, c.is_tap ? 0.0f : -c.moved * 100.0f / h) << c.what;
}

INSTANTIATE_TEST_SUITE_P(PressesAndReleases, PlayTaps,
                         testing::Values(PressCase{"quick and still", 2, 0.0f, true},
                                         PressCase{"quick, 15 px", 2, 15.0f, true},
                                         PressCase{"quick, 16 px", 2, 16.0f, false},
                                         PressCase{"held 0.48 s", 29, 0.0f, true},
                                         PressCase{"held 0.52 s", 31, 0.0f, false}),
                         testing_names::by(&PressCase::what));

// The side view is used because it shows the ball button and speed texts, which a fixed view keeps
// hidden, so the second tap has to restore them as well as the common buttons.
TEST_F(PlayCameras, SecondTapBringsTheHudBackAsTheViewWantsIt) {
    start_with(1, Game::CT_SIDE, 0);
    script().tap(640.0f, 360.0f);
    play_script();
    frames(1);
    EXPECT_FALSE(hud_shown("Button_ball_change"));
    EXPECT_FALSE(hud_shown("Text_Speed"));
    EXPECT_FALSE(hud_shown("Button_view_change"));
    script().tap(640.0f, 360.0f);
    play_script();
    frames(1);
    EXPECT_TRUE(hud_shown("Button_view_change"));
    EXPECT_TRUE(hud_shown("Button_Menu"));
    EXPECT_TRUE(hud_shown("Button_ball_change"));
    EXPECT_TRUE(hud_shown("Text_Max"));
}

// One call of put_speed: the peak held before, the ball's speed, the peak expected after, and
// whether the peak's text is rewritten.
struct SpeedCase {
    const char* what;
    float peak_before;
    float speed;
    float peak_after;
    bool peak_written;
};

class PlaySpeed : public PlayCameras, public testing::WithParamInterface<SpeedCase> {};

TEST_P(PlaySpeed, PeakFollowsUpwardsAndResetsBelowHalf) {
    const SpeedCase c = GetParam();
    SaveData::savedata_check_fps(true);
    start_with(1, Game::CT_CHASE, 0);
    game().max_speed = c.peak_before;
    game().cam_chase_rb->set_velocity({0.0f, 0.0f, c.speed});
    // A marker no speed can produce, so a skipped write shows up even where the peak's value stays
    // the same.
    CanvasScript::_max->set_text("old");
    game().put_speed();
    EXPECT_FLOAT_EQ(game().max_speed, c.peak_after);
    EXPECT_EQ(CanvasScript::_spd->text(), eng::format_general(CanvasScript::Round(c.speed)));
    EXPECT_EQ(CanvasScript::_max->text(),
              c.peak_written ? eng::format_general(CanvasScript::Round(c.speed)) : "old");
}

// With a peak of 4, speed 1 is below half and becomes the new peak, while exactly 2 keeps the old
// one. Equal speeds write nothing, and neither does 0 against 0, since it is neither above the
// peak nor below its half.
INSTANTIATE_TEST_SUITE_P(Speeds, PlaySpeed,
                         testing::Values(SpeedCase{"below half", 4.0f, 1.0f, 1.0f, true},
                                         SpeedCase{"exactly half", 4.0f, 2.0f, 4.0f, false},
                                         SpeedCase{"in between", 4.0f, 3.0f, 4.0f, false},
                                         SpeedCase{"equal", 4.0f, 4.0f, 4.0f, false},
                                         SpeedCase{"above", 4.0f, 5.25f, 5.25f, true},
                                         SpeedCase{"at rest", 0.0f, 0.0f, 0.0f, false}),
                         testing_names::by(&SpeedCase::what));

TEST_F(PlayCameras, FixedViewMeasuresNoSpeed) {
    // The setting is on as in the PlaySpeed cases, so the view is what makes the difference here.
    SaveData::savedata_check_fps(true);
    start_with(1, Game::CT_FAR, 0);
    game().max_speed = 3.0f;
    game().cam_chase_rb->set_velocity({0.0f, 0.0f, 9.0f});
    CanvasScript::_spd->set_text("kept");
    game().put_speed();
    // The direct call covers put_speed itself; these frames check that the regular update leaves
    // peak and text alone too.
    frames(3);
    EXPECT_FLOAT_EQ(game().max_speed, 3.0f);
    EXPECT_EQ(CanvasScript::_spd->text(), "kept");
}

}  // namespace
}  // namespace game::test
