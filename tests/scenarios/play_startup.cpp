/*
 * Checks what the play controller sets up when "Main" starts and when the course changes later:
 * which course is played, how many balls there are and where they lie. Stored courses and settings
 * are written before `start_main`, because the controller reads them as it starts. Later changes
 * go through the controller's own calls, with the dialog's or the host's answer given by the test.
 * The number of cameras serves as the mark of a course, so stored courses get counts of their own.
 */
#include "engine/math/Quat.h"
#include "game/construct/Constract.h"
#include "game/ui/CanvasDialogSave.h"
#include "play_scenario.h"

namespace game::test {
namespace {

using eng::Vec3;

class PlayStartup : public PlayScenario {
  protected:
    // The camera list the built-in course gives.
    size_t builtin_camera_count() {
        // Loads the course text afresh instead of naming a number, so the expected count follows
        // the resource when the course is edited.
        RailCommandList c;
        RailVertexLists r;
        RailCameraList cams;
        load_course_script(engine_.text(), "map4", c, r, cams);
        return cams.size();
    }
    void expect_no_errors() {
        for (const auto& e : engine_.log().entries()) {
            EXPECT_NE(e.level, eng::LogLevel::Error) << e.text;
        }
    }
};

TEST_F(PlayStartup, BuiltInCourseDropsOneBallAboveTheElevatorEntry) {
    start_main();
    ASSERT_EQ(ball_count(), 1u);
    ASSERT_EQ(game().ballobj.size(), 1u);
    const Constract& builder = *game().rail_const;
    EXPECT_FALSE(builder.vertex_list.empty());
    EXPECT_EQ(game().camera_param.size(), builtin_camera_count());
    EXPECT_EQ(game().ball, game().ballobj[0]);
    const Vec3 entry = builder.elevator_ball_point();
    const Vec3 p = game().ballobj[0]->position();
    // Only x and z are compared: the ball has been falling since it was dropped, so its height is
    // no longer that of the entry.
    EXPECT_FLOAT_EQ(p.x, entry.x);
    EXPECT_FLOAT_EQ(p.z, entry.z);
    EXPECT_EQ(SaveData::savedata_current_course(), -1);
    expect_no_errors();
}

TEST_F(PlayStartup, NineBallsStackFromNineAndAnEighthDownInHalfSteps) {
    SaveData::savedata_ball_set(9);
    start_main();
    ASSERT_EQ(game().ballobj.size(), 9u);
    EXPECT_EQ(ball_count(), 9u);
    // Placed, not yet moved: the controller has had one frame since the drop.
    game().ball_init();
    const Vec3 entry = game().ball_elevator_pos;
    for (size_t i = 0; i < 9; ++i) {
        const Vec3 p = game().ballobj[i]->position();
        // The first ball lies at 9.125 and each next one 0.5 lower, so ball 8 is at 9.125 - 4 =
        // 5.125.
        EXPECT_FLOAT_EQ(p.y, 9.125f - 0.5f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(p.x, entry.x);
        EXPECT_FLOAT_EQ(p.z, entry.z);
    }
    EXPECT_FLOAT_EQ(game().ballobj[8]->position().y, 5.125f);
}

TEST_F(PlayStartup, StoredSlotIsPlayedInsteadOfTheBuiltInCourse) {
    store_course(2, 4);
    SaveData::savedata_current_course(2);
    start_main();
    EXPECT_EQ(game().camera_param.size(), 4u);
    // Camera 3 is stored with a pitch of 10 + 3 = 13 degrees, so this shows that the order and the
    // values came through, not just the count.
    EXPECT_EQ(game().camera_param[3]->rot.x, 13.0f);
    EXPECT_EQ(SaveData::savedata_current_course(), 2);
    EXPECT_EQ(ball_count(), 1u);
    expect_no_errors();
}

TEST_F(PlayStartup, UnreadableSlotLeavesTheBuiltInCourseAndTheSetting) {
    {
        // The inner block closes the stream, so the cut-off document is on disk before the game
        // reads it.
        std::ofstream bad(CourceData::slot_path(3));
        bad << "<CourceData><rail_command>";
    }
    SaveData::savedata_current_course(3);
    start_main();
    EXPECT_EQ(game().camera_param.size(), builtin_camera_count());
    // The fallback leaves the stored choice alone; it still names slot 3.
    EXPECT_EQ(SaveData::savedata_current_course(), 3);
    EXPECT_EQ(ball_count(), 1u);
}

TEST_F(PlayStartup, CourseWithoutElevatorHasOneBallThatComesBackToTheStart) {
    SaveData::savedata_ball_set(5);
    store_course_without_elevator(1);
    SaveData::savedata_current_course(1);
    start_main();
    // Five balls are set, but without an elevator just one is made.
    ASSERT_EQ(game().ballobj.size(), 1u);
    // No rails: the start is 0.25 above the origin.
    EXPECT_TRUE(eng::approx_equal(game().ball_init_pos, {0.0f, 0.25f, 0.0f}));
    EXPECT_TRUE(eng::approx_equal(game().ball_elevator_pos, Vec3::zero()));

    eng::Node& ball = *game().ballobj[0];
    // Put below the course and turned, so that both the place and the rotation have something to
    // be reset from.
    ball.set_position_and_rotation({3.0f, -5.0f, 2.0f}, eng::Quat::euler(30.0f, 40.0f, 0.0f));
    // A falling ball cannot rise to 0 by itself, so this ends when the controller has put it back.
    // After 120 frames without that the result is -1, which fails the check.
    ASSERT_GT(frames_until([&] { return ball.position().y >= 0.0f; }, 120), 0);
    EXPECT_TRUE(eng::approx_equal(ball.position(), game().ball_init_pos));
    EXPECT_LT(eng::angle_between(ball.rotation(), eng::Quat::identity()), 0.01f);
}

TEST_F(PlayStartup, SwitchingFromACourseWithElevatorToOneWithoutDropsAtTheStart) {
    SaveData::savedata_ball_set(3);
    store_course_without_elevator(4);
    start_main();
    EXPECT_EQ(game().ballobj.size(), 3u);
    game().course_load_slot(4);
    // The list is already rebuilt when the call returns; the nodes under "Balls" are counted only
    // after a frame.
    ASSERT_EQ(game().ballobj.size(), 1u);
    frames(1);
    EXPECT_EQ(ball_count(), 1u);
    EXPECT_FLOAT_EQ(game().ballobj[0]->position().x, 0.0f);
    EXPECT_FLOAT_EQ(game().ballobj[0]->position().z, 0.0f);
    EXPECT_EQ(SaveData::savedata_current_course(), 4);
}

TEST_F(PlayStartup, LoadDialogPausesAndItsAnswerResumes) {
    store_course(1, 3);
    start_main();
    game().course_load();
    EXPECT_EQ(time_scale(), 0.0f);
    EXPECT_EQ(volume(), 0.0f);
    frames(2);
    ASSERT_TRUE(engine_.scenes().is_loaded("DialogSave"));
    // `course_load` hands the dialog its text, its mode and the callback through statics.
    EXPECT_EQ(CanvasDialogSave::static_message, "Load from");
    EXPECT_FALSE(CanvasDialogSave::static_save_flag);
    EXPECT_TRUE(CanvasDialogSave::static_export_flag);

    // Cancelled: only play resumes.
    CanvasDialogSave::static_callback_result(-1);
    EXPECT_EQ(time_scale(), 1.0f);
    EXPECT_EQ(volume(), 1.0f);
    EXPECT_EQ(game().camera_param.size(), builtin_camera_count());

    game().course_load();
    CanvasDialogSave::static_callback_result(1);
    EXPECT_EQ(time_scale(), 1.0f);
    EXPECT_EQ(game().camera_param.size(), 3u);
    EXPECT_EQ(SaveData::savedata_current_course(), 1);
}

TEST_F(PlayStartup, ImportStartsAtTheHostAndCountsOnlyWhenTheFileArrives) {
    start_main();
    game().course_load_slot(CanvasDialogSave::EXPORT_SLOT);
    // The export slot is not loaded at once: the host is asked for the file first, and told which
    // node and method take its answer.
    const auto* call = host_.last("course_import");
    ASSERT_NE(call, nullptr);
    ASSERT_EQ(call->args.size(), 4u);
    EXPECT_EQ(call->args[0], "Script");
    EXPECT_EQ(call->args[1], "import_callback");
    EXPECT_EQ(call->args[2], engine_.data_dir().string() + "/");
    EXPECT_EQ(call->args[3], "5");
    // Asking alone must not change the stored course, since the player may never pick a file.
    EXPECT_EQ(SaveData::savedata_current_course(), -1);

    // The host answers without having stored a file: nothing changes.
    ASSERT_TRUE(host_.answer_import());
    frames(1);
    EXPECT_EQ(SaveData::savedata_current_course(), -1);

    // Stored by the test in place of the host, which would write the file before it answers.
    store_course(CanvasDialogSave::EXPORT_SLOT, 2);
    game().course_load_slot(CanvasDialogSave::EXPORT_SLOT);
    // The text of the answer does not matter; what counts is that the slot now holds a course.
    ASSERT_TRUE(host_.answer_import("anything"));
    frames(1);
    EXPECT_EQ(SaveData::savedata_current_course(), CanvasDialogSave::EXPORT_SLOT);
    EXPECT_EQ(game().camera_param.size(), 2u);
}

}  // namespace
}  // namespace game::test
