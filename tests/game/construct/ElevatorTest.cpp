/*
 * Builds small courses in a headless scene and checks what the builder then reports about its
 * elevators: where the ball leaves, where it sits, and at what height a rail may enter. The
 * fixture's builder keeps its state between builds, so several tests build twice to see that the
 * later course replaces the earlier one. The rising boxes are checked through their phase, first
 * on live nodes after some frames and then as plain arithmetic.
 */
#include <gtest/gtest.h>

#include "game/construct/ConstructTestUtil.h"
#include "game/construct/ElevatorGeometry.h"
#include "game/play/elevator.h"

namespace game::test {
namespace {

using eng::Vec3;

using ElevatorTest = BuilderTest;

TEST_F(ElevatorTest, ExitAndSeatFollowTheTurn) {
    struct Case {
        float turn;
        Vec3 exit, handle, seat;
    };
    // A turn of 90 degrees carries +x to -z: the exit at x = 0.43 moves to z = -0.43, and the
    // handle and the seat turn with it. Heights do not change.
    const Case cases[] = {
        {0, {0.43f, 9.75f, 0}, {1, 0, 0}, {0.25f, 0.125f, 0}},
        {90, {0, 9.75f, -0.43f}, {0, 0, -1}, {0, 0.125f, -0.25f}},
    };
    for (const Case& c : cases) {
        RailCommandList cmds = {RailCommand::CreateElevator({0, 0, 0}, c.turn, 1)};
        RailVertexLists rails;
        build(cmds, rails);
        ASSERT_EQ(1u, builder_->start_point.size());
        const RailVertex& exit = *builder_->start_point[0];
        EXPECT_TRUE(VecNear(c.exit, exit.point)) << "turn " << c.turn;
        EXPECT_TRUE(VecNear(c.handle, exit.bezier_f)) << "turn " << c.turn;
        EXPECT_TRUE(VecNear(c.handle * -0.1f, exit.bezier_r));
        EXPECT_TRUE(VecNear(Vec3::up(), exit.up));
        EXPECT_TRUE(VecNear(c.exit, builder_->elevator_enter_pos));
        EXPECT_TRUE(VecNear(c.seat, builder_->elevator_ball_point())) << "turn " << c.turn;
        // The second pass builds over the first, so a count of one also shows that the earlier
        // elevator was removed.
        ASSERT_EQ(1u, placed("prefab_elevator").size());
        EXPECT_TRUE(VecNear({0, 0, 0}, placed("prefab_elevator")[0]->position()));
    }
}

TEST_F(ElevatorTest, EntryHeights) {
    RailCommandList cmds = {RailCommand::CreateElevator({2, 0, 1}, 0, 1.5f)};
    RailVertexLists rails;
    build(cmds, rails);
    // The expected heights are half a unit apart, starting at 0.25, and lie below the previous
    // point: 3.0 gives 2.75 and 0.875 gives 0.75. A point at 0.2 is already under the lowest entry
    // and is lifted to 0.25, while 12 is held down to 9.25.
    const struct {
        float prev_y, entry_y;
    } cases[] = {{3.0f, 2.75f}, {0.2f, 0.25f}, {12.0f, 9.25f}, {0.375f, 0.25f}, {0.875f, 0.75f}};
    for (const auto& c : cases) {
        RailVertex prev;
        // The x of 7 must not matter: the entry stands at 2.43, which is the elevator's x of 2
        // plus 0.43.
        prev.point = {7, c.prev_y, 1};
        EXPECT_TRUE(VecNear({2.43f, c.entry_y, 1}, builder_->_elevator_enter_pos(prev)))
            << "after " << c.prev_y;
        // The first argument comes back as the vertex's degree and the second as the length of
        // both handles.
        const RailVertexPtr e = builder_->elevator_enter(5.0f, 0.3f, prev);
        EXPECT_EQ(RailVertex::RVT_ENTERTOELEVATOR, e->type);
        EXPECT_TRUE(VecNear({2.43f, c.entry_y, 1}, e->point));
        EXPECT_TRUE(VecNear({-0.3f, 0, 0}, e->bezier_f));  // into the shaft
        EXPECT_TRUE(VecNear({0.3f, 0, 0}, e->bezier_r));   // back out of it
        EXPECT_FLOAT_EQ(5.0f, e->degree);
    }
}

TEST_F(ElevatorTest, EntriesRunIntoTheElevatorBuiltLast) {
    // The second elevator is turned by 180 degrees, so its opening is at x = 10 - 0.43 = 9.57 and
    // its seat at x = 9.75. Rail 0 starts at the first elevator but has to end in this one.
    RailCommandList cmds = {RailCommand::CreateElevator({0, 0, 0}, 0, 1),
                            RailCommand::CreateElevator({10, 0, 5}, 180, 1)};
    RailVertexLists rails = {{offset_point({3, -1, 0}, {1, 0, 0}, {-1, 0, 0}), entry_point(0.5f)},
                             {}};
    build(cmds, rails);
    EXPECT_TRUE(VecNear({9.75f, 0.125f, 5}, builder_->elevator_ball_point()));
    // Rail 0 was swept into the second elevator's shaft: its last tube ring sits there. The
    // entry's handle points back out of that shaft, along +x, so its bank, (0, 1, 0) turned
    // a quarter about the handle, is +z: the bank-side running rail ends at z = 5.1.
    EXPECT_TRUE(VecNear({9.57f, 8.25f, 5.1f}, builder_->exit_info[0].rail_last_r, 1e-3f))
        << testing::PrintToString(builder_->exit_info[0].rail_last_r);
    // The assembled rail keeps the stored entry point.
    EXPECT_EQ((Vec3{3.43f, 8.75f, 0}), builder_->vertex_list[0][1]->point);
    // Index 0 of an assembled rail is the elevator's exit, so the stored points start at 1 and the
    // entry comes at 2.
    EXPECT_EQ(RailVertex::RVT_ENTERTOELEVATOR, builder_->vertex_list[0][2]->type);
    EXPECT_EQ(2u, builder_->elevator_list.size());
    EXPECT_EQ((std::vector<std::string>{"0", "1"}), builder_->get_rail_cmd_info());
    EXPECT_EQ(1, builder_->exit_info[1].command_line);
}

TEST_F(ElevatorTest, BoxPhaseAndReset) {
    EXPECT_FLOAT_EQ(0.0f, builder_->elevator_offset_get());
    builder_->elevator_reset();  // no elevator: nothing happens

    RailCommandList cmds = {RailCommand::CreateElevator({0, 0, 0}, 0, 1)};
    RailVertexLists rails;
    build(cmds, rails);
    engine_.run_frames(20);  // the boxes appear and rise
    const float phase = builder_->elevator_offset_get();
    EXPECT_GT(phase, 0.2f);
    EXPECT_LT(phase, elevator::ELEVATOR_WIDTH);
    builder_->elevator_reset();
    // The reset brings the phase back to zero at once, with no frame run in between.
    EXPECT_NEAR(0.0f, builder_->elevator_offset_get(), 1e-6f);
    // The shaft's own parts are not boxes: the first box is what the phase is read from.
    const eng::Node& lift = *builder_->elevator_list[0];
    EXPECT_FALSE(lift.child(0).name().starts_with("elevator_box"));
}

TEST_F(ElevatorTest, ACourseWithoutElevatorHasNoSeat) {
    RailCommandList cmds = {RailCommand::CreateElevator({3, 0, 0}, 0, 1)};
    RailVertexLists rails;
    build(cmds, rails);
    EXPECT_TRUE(VecNear({3.25f, 0.125f, 0}, builder_->elevator_ball_point()));
    RailCommandList none;
    build(none, rails);
    // The seat at x = 3.25 belongs to the previous build and must not survive a course that has no
    // elevator.
    EXPECT_EQ(Vec3::zero(), builder_->elevator_ball_point());
}

// The phase repeats every 0.5: 3.2 leaves 0.2 after six periods, and 9.5 is exactly nineteen. The
// negative input has to wrap upwards to 0.42, where a bare fmod would return -0.08.
TEST(ElevatorGeometry, BoxPhaseWraps) {
    EXPECT_FLOAT_EQ(0.2f, elevator_geometry::box_phase(3.2f));
    EXPECT_NEAR(0.42f, elevator_geometry::box_phase(-0.08f), 1e-6f);
    EXPECT_FLOAT_EQ(0.0f, elevator_geometry::box_phase(9.5f));
}

}  // namespace
}  // namespace game::test
