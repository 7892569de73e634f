/*
 * Checks the arithmetic behind dragging in the course editor: a vertex's two handles, the elevator
 * marker and the course camera. The handle tests build a RailVertex with vertex_at, pass it and a
 * knob position to a drag function that changes it in place, and then look at both handles and the
 * bank. The elevator and camera functions return their result, so those tests are tables of input
 * and wanted value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Quat.h"
#include "game/editor/CourseCameraDrag.h"
#include "game/editor/EditDrag.h"

namespace game::test {
namespace {

using eng::Vec3;

constexpr float kMin = 0.05f;  // the editor's shortest handle

void expect_vec(Vec3 want, Vec3 got, float tol = 1e-5f) {
    EXPECT_NEAR(want.x, got.x, tol);
    EXPECT_NEAR(want.y, got.y, tol);
    EXPECT_NEAR(want.z, got.z, tol);
}

RailVertex vertex_at(Vec3 p, Vec3 f, Vec3 r) {
    RailVertex v;
    v.point = p;
    v.bezier_f = f;
    v.bezier_r = r;
    v.up = {0, 1, 0};
    v.bankUpdate();
    return v;
}

struct FreeCase {
    const char* name;
    HandleSide side;
    Vec3 knob;
    Vec3 want_dragged;
    Vec3 want_other;
};

// The dragged handle points at the knob and is 0.45 shorter than the distance to it: (3, 2, 3) is
// 2 away from the vertex, which gives 1.55 along +x. The other handle keeps its length and turns
// to the opposite side. A knob only 0.3 away would give a negative length, so the handle gets kMin
// but still turns.
TEST(EditDragTest, FreeHandleFollowsTheKnobAndTurnsTheOtherHandle) {
    // Vertex at (1, 2, 3) with handles 1 forward (+z) and 0.3 backward.
    const FreeCase cases[] = {
        {"forward, 2 out along +x", HandleSide::Forward, {3, 2, 3}, {1.55f, 0, 0}, {-0.3f, 0, 0}},
        {"backward, 2 out along -z", HandleSide::Backward, {1, 2, 1}, {0, 0, -1.55f}, {0, 0, 1}},
        {"within the knob gap", HandleSide::Forward, {1, 2.3f, 3}, {0, kMin, 0}, {0, -0.3f, 0}},
        {"rounded to four decimals",
         HandleSide::Forward,
         {1, 2, 3 + 0.512345f},
         {0, 0, 0.0623f},
         {0, 0, -0.3f}},
    };
    for (const FreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        RailVertex v = vertex_at({1, 2, 3}, {0, 0, 1}, {0, 0, -0.3f});
        ASSERT_TRUE(drag_free_handle(v, c.side, c.knob, kMin));
        const Vec3 dragged = c.side == HandleSide::Forward ? v.bezier_f : v.bezier_r;
        const Vec3 other = c.side == HandleSide::Forward ? v.bezier_r : v.bezier_f;
        expect_vec(c.want_dragged, dragged);
        expect_vec(c.want_other, other);
        EXPECT_EQ(Vec3(1, 2, 3), v.point);
    }
}

TEST(EditDragTest, FreeHandleRecomputesTheBank) {
    RailVertex v = vertex_at({0, 0, 0}, {0, 0, 1}, {0, 0, -1});
    v.degree = 30;
    // vertex_at computed this bank before degree became 30, so it fits neither the new degree nor
    // the new heading.
    const Vec3 before = v.bank;
    ASSERT_TRUE(drag_free_handle(v, HandleSide::Forward, {2, 0, 0}, kMin));
    // The bank turned with the handle from +z to +x: it lies across x now.
    EXPECT_NE(before, v.bank);
    EXPECT_NEAR(0.0f, v.bank.x, 1e-6f);
    EXPECT_NEAR(RAIL_WIDTH, v.bank.length(), 1e-6f);
}

// A knob on the vertex gives no direction, and a NaN or infinite coordinate would spread into the
// handles. The call returns false and writes nothing. drag_free in HandleDragTest.cpp differs: on
// the vertex it keeps the direction and returns true.
TEST(EditDragTest, KnobOnItsVertexOrNotFiniteLeavesTheFreeHandleAlone) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (Vec3 knob : {Vec3{1, 2, 3}, Vec3{nan, 2, 3}, Vec3{1, INFINITY, 3}}) {
        RailVertex v = vertex_at({1, 2, 3}, {0, 0, 1}, {0, 0, -0.3f});
        const RailVertex before = v;
        EXPECT_FALSE(drag_free_handle(v, HandleSide::Forward, knob, kMin));
        EXPECT_EQ(before.bezier_f, v.bezier_f);
        EXPECT_EQ(before.bezier_r, v.bezier_r);
        EXPECT_EQ(before.bank, v.bank);
    }
}

struct LengthCase {
    const char* name;
    Vec3 f;  // handles before
    Vec3 r;
    HandleSide side;
    Vec3 knob;  // vertex at the origin
    Vec3 want_dragged;
};

// The direction is the other handle's, reversed; the handle's own counts only when the other is
// zero. The knob sets just the length: (0, 3, 4) is 5 away, so 4.55 along +z. A knob behind the
// vertex or inside the gap gives kMin. In the realigned case the distance is 2.8284, which leaves
// 2.3784.
TEST(EditDragTest, LengthOnlyHandleKeepsItsDirection) {
    const LengthCase cases[] = {
        {"ahead", {0, 0, 1}, {0, 0, -0.5f}, HandleSide::Forward, {0, 0, 3}, {0, 0, 2.55f}},
        {"to the side: only the distance counts",
         {0, 0, 1},
         {0, 0, -0.5f},
         HandleSide::Forward,
         {0, 3, 4},
         {0, 0, 4.55f}},
        {"behind the vertex",
         {0, 0, 1},
         {0, 0, -0.5f},
         HandleSide::Forward,
         {0, 0, -3},
         {0, 0, kMin}},
        {"within the knob gap",
         {0, 0, 1},
         {0, 0, -0.5f},
         HandleSide::Forward,
         {0, 0, 0.4f},
         {0, 0, kMin}},
        {"on the vertex", {0, 0, 1}, {0, 0, -0.5f}, HandleSide::Forward, {0, 0, 0}, {0, 0, kMin}},
        // A handle that has drifted off the line is put back opposite the other one.
        {"realigned", {0, 1, 1}, {0, 0, -0.5f}, HandleSide::Forward, {0, 2, 2}, {0, 0, 2.3784f}},
        {"backward handle",
         {1, 0, 0},
         {-0.2f, 0, 0},
         HandleSide::Backward,
         {-2, 0, 0},
         {-1.55f, 0, 0}},
        {"no other handle: keeps its own",
         {0, 0, 0},
         {-0.2f, 0, 0},
         HandleSide::Backward,
         {-2, 0, 0},
         {-1.55f, 0, 0}},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.name);
        RailVertex v = vertex_at({0, 0, 0}, c.f, c.r);
        const Vec3 other_before = c.side == HandleSide::Forward ? v.bezier_r : v.bezier_f;
        ASSERT_TRUE(drag_length_handle(v, c.side, c.knob, kMin));
        expect_vec(c.want_dragged, c.side == HandleSide::Forward ? v.bezier_f : v.bezier_r);
        EXPECT_EQ(other_before, c.side == HandleSide::Forward ? v.bezier_r : v.bezier_f);
    }
}

TEST(EditDragTest, LengthOnlyHandleWithoutAnyDirectionIsLeftAlone) {
    RailVertex v = vertex_at({0, 0, 0}, {0, 0, 0}, {0, 0, 0});
    EXPECT_FALSE(drag_length_handle(v, HandleSide::Forward, {0, 0, 3}, kMin));
    EXPECT_EQ(Vec3(0, 0, 0), v.bezier_f);
    RailVertex w = vertex_at({0, 0, 0}, {0, 0, 1}, {0, 0, -1});
    EXPECT_FALSE(drag_length_handle(w, HandleSide::Forward, {NAN, 0, 3}, kMin));
    EXPECT_EQ(Vec3(0, 0, 1), w.bezier_f);
}

TEST(EditDragTest, ElevatorMovesOnlyAcrossTheGround) {
    // The second argument is an offset whose y is dropped, so (1, 5, 2) plus (3, 7.5, -3) gives
    // (4, 5, -1).
    expect_vec({4, 5, -1}, elevator_drag_target({1, 5, 2}, {3, 7.5f, -3}));
    expect_vec({1, 5, 2}, elevator_drag_target({1, 5, 2}, {0, -9, 0}));
}

// The knob 2 units out from the marker in the direction `degrees` (0 along +x, a
// positive turn about y towards -z), at the marker's height.
Vec3 knob_at(Vec3 marker, float degrees) {
    return marker + eng::rotate_about({2, 0, 0}, {0, 1, 0}, degrees);
}

// The knob's angle goes to the nearest multiple of 15, with -20 counting as 340. Note that 353
// becomes 360 and not 0, so one direction can come back as either value.
TEST(EditDragTest, ElevatorDirectionSnapsTo15Degrees) {
    const struct {
        float knob_degrees;
        float want;
    } cases[] = {
        {7.4f, 0}, {7.6f, 15}, {353, 360}, {90, 90}, {100, 105}, {187, 180}, {271, 270}, {-20, 345},
    };
    const Vec3 marker{5, 5, -3};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.knob_degrees);
        EXPECT_EQ(c.want, elevator_turn_degree(marker, knob_at(marker, c.knob_degrees), 45));
    }
}

// Halves go to the even multiple: 22.5 / 15 = 1.5 becomes 2, and 37.5 / 15 = 2.5 becomes 2 as
// well, so both give 30.
TEST(EditDragTest, ElevatorSnapHalvesGoToTheEvenStep) {
    const struct {
        float degrees;
        float want;
    } cases[] = {{7.5f, 0}, {22.5f, 30}, {37.5f, 30}, {52.5f, 60}, {352.5f, 360}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(c.want, snap_elevator_degree(c.degrees)) << c.degrees;
}

// Only the direction across the ground counts, so a knob straight above the marker has none and
// the present turn of 45 is returned.
TEST(EditDragTest, ElevatorKnobWithoutDirectionKeepsTheTurn) {
    const Vec3 marker{5, 5, -3};
    EXPECT_EQ(45, elevator_turn_degree(marker, marker, 45));
    EXPECT_EQ(45, elevator_turn_degree(marker, marker + Vec3{0, 3, 0}, 45));
    EXPECT_EQ(45, elevator_turn_degree(marker, {NAN, 5, 0}, 45));
}

// The third vector names the side that counts as less than half a turn: -z is 90 from +x, and +z
// is 270.
TEST(EditDragTest, Angle360CountsAFullTurn) {
    EXPECT_NEAR(90, angle360({1, 0, 0}, {0, 0, -1}, {0, 0, -1}), 1e-4f);
    EXPECT_NEAR(270, angle360({1, 0, 0}, {0, 0, 1}, {0, 0, -1}), 1e-4f);
    EXPECT_NEAR(180, angle360({1, 0, 0}, {-1, 0, 0}, {0, 0, -1}), 1e-4f);
}

// Both slides move 0.1 per unit of sx and sy, so 180 becomes 18. sx follows the camera's right; sy
// goes up in the height slide and along the view in the forward slide.
TEST(CourseCameraDragTest, SlidesFollowTheCameraFrame) {
    const eng::Quat facing_x = eng::Quat::euler(0, 90, 0);  // looks along +x, right is -z
    const struct {
        const char* name;
        bool height;
        eng::Quat rot;
        float sx, sy;
        Vec3 want;
    } cases[] = {
        {"height: a full screen height right", true, eng::Quat::identity(), 180, 0, {18, 5, -14}},
        {"height: up", true, eng::Quat::identity(), 0, 30, {0, 8, -14}},
        {"height: turned camera", true, facing_x, 10, 0, {0, 5, -15}},
        {"forward: along the view", false, eng::Quat::identity(), 0, 20, {0, 5, -12}},
        {"forward: turned camera", false, facing_x, 0, 20, {2, 5, -14}},
        {"forward: right and back", false, eng::Quat::identity(), 5, -5, {0.5f, 5, -14.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 start{0, 5, -14};
        const Vec3 got = c.height ? course_camera_slide_height(start, c.rot, c.sx, c.sy)
                                  : course_camera_slide_forward(start, c.rot, c.sx, c.sy);
        expect_vec(c.want, got, 1e-4f);
        // Four decimals at most.
        EXPECT_EQ(got.x, std::nearbyint(got.x * 10000) / 10000);
    }
}

// sy is subtracted from the pitch, which is held within 80 either way. sx is added to the yaw,
// which wraps to stay below 360: 300 + 180 = 480 becomes 120, and -5000 + 14 * 360 becomes 40. NaN
// or infinite start angles count as 0 before the drag is added.
TEST(CourseCameraDragTest, TurnKeepsPitchAndYawInRange) {
    const struct {
        const char* name;
        Vec3 start;
        float sx, sy;
        Vec3 want;
    } cases[] = {
        {"pitch down stops at 80", {10, 0, 0}, 0, -500, {80, 0, 0}},
        {"pitch up stops at -80", {10, 0, 0}, 0, 500, {-80, 0, 0}},
        {"a full screen height right adds 180", {0, 30, 0}, 180, 0, {0, 210, 0}},
        {"yaw wraps past 360", {0, 300, 0}, 180, 0, {0, 120, 0}},
        {"yaw wraps below 0", {0, 10, 0}, -30, 0, {0, 340, 0}},
        {"a far-out yaw from a file comes back in range", {0, -5000, 0}, 0, 0, {0, 40, 0}},
        {"just short of a full turn rounds to 0, not 360", {0, 359.99997f, 0}, 0, 0, {0, 0, 0}},
        {"roll stays", {0, 0, 12}, 3, 4, {-4, 3, 12}},
        {"not finite starts from 0", {NAN, INFINITY, 0}, 10, 0, {0, 10, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expect_vec(c.want, course_camera_turn(c.start, c.sx, c.sy), 1e-3f);
    }
}

}  // namespace
}  // namespace game::test
