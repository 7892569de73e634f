/*
 * Checks how a rail vertex's forward and rear handles react when their knob is dragged to a
 * target. Each case starts from a fresh vertex(), runs drag_free or drag_length_only on it and
 * compares both handles. The free drag turns the pair together, while the length-only drag leaves
 * the direction and the other handle alone.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/MathTestUtil.h"
#include "game/editor/HandleDrag.h"

namespace game::handle_drag {
namespace {

using eng::Vec3;

constexpr float kMin = 0.05f;

// A vertex at (1, 0, 0) heading +z with a forward handle of 1 and a rear handle of 0.3.
RailVertex vertex() {
    RailVertex v{{1, 0, 0}, {0, 0, 1}};
    v.bezier_r = {0, 0, -0.3f};
    // The rear handle is set after construction, so the bank is computed again once both handles
    // are in place.
    v.bankUpdate();
    return v;
}

// The knob is 0.5 past the tip, so a handle of 1 puts it at 1.5. A zero handle has no direction
// and its knob falls on the vertex.
TEST(HandleDragTest, KnobStandsBeyondTheTip) {
    EXPECT_TRUE(VecNear({1, 0, 1.5f}, knob({1, 0, 0}, {0, 0, 1})));
    EXPECT_TRUE(VecNear({1, 0, 0}, knob({1, 0, 0}, {0, 0, 0})));
}

// The new length is the distance from the vertex to the target less 0.45, rounded to four
// decimals: 1.123456 - 0.45 = 0.673456 becomes 0.6735. Below kMin it becomes kMin. A target on the
// vertex still succeeds and keeps the old direction.
TEST(HandleDragTest, FreeHandle) {
    struct Case {
        const char* what;
        Handle which;
        Vec3 target;
        Vec3 handle, other;  // afterwards
    };
    const Case cases[] = {
        {"straight out", Handle::Forward, {1, 0, 3}, {0, 0, 2.55f}, {0, 0, -0.3f}},
        {"sideways turns the other handle",
         Handle::Forward,
         {3, 0, 0},
         {1.55f, 0, 0},
         {-0.3f, 0, 0}},
        {"within 0.45 of the vertex", Handle::Forward, {1, 0.3f, 0}, {0, kMin, 0}, {0, -0.3f, 0}},
        {"on the vertex keeps the direction",
         Handle::Forward,
         {1, 0, 0},
         {0, 0, kMin},
         {0, 0, -0.3f}},
        {"rear handle", Handle::Rear, {1, 0, -1}, {0, 0, -0.55f}, {0, 0, 1}},
        {"rounded to four decimals",
         Handle::Forward,
         {1, 0, 1.123456f},
         {0, 0, 0.6735f},
         {0, 0, -0.3f}},
    };
    for (const Case& c : cases) {
        RailVertex v = vertex();
        ASSERT_TRUE(drag_free(v, c.which, c.target, kMin)) << c.what;
        const Vec3 h = c.which == Handle::Forward ? v.bezier_f : v.bezier_r;
        const Vec3 o = c.which == Handle::Forward ? v.bezier_r : v.bezier_f;
        EXPECT_TRUE(VecNear(c.handle, h, 1e-6f)) << c.what;
        EXPECT_TRUE(VecNear(c.other, o, 1e-6f)) << c.what;
    }
    // The bank follows the new heading.
    RailVertex v = vertex();
    drag_free(v, Handle::Forward, {3, 0, 0}, kMin);
    RailVertex expected{{1, 0, 0}, {1.55f, 0, 0}};
    expected.bankUpdate();
    EXPECT_TRUE(VecNear(expected.bank, v.bank));
}

// The target's side decides first: on the wrong side of the vertex the handle shrinks to kMin and
// does not flip over. Otherwise the distance counts, so (3, 0, 0.01) is about 2 away and gives
// 1.55 along +z.
TEST(HandleDragTest, LengthOnlyHandle) {
    struct Case {
        const char* what;
        Handle which;
        Vec3 target;
        Vec3 handle;
    };
    const Case cases[] = {
        {"out along the handle", Handle::Forward, {1, 0, 3}, {0, 0, 2.55f}},
        {"off the line: only the distance counts", Handle::Forward, {3, 0, 0.01f}, {0, 0, 1.55f}},
        {"behind the vertex", Handle::Forward, {1, 0, -3}, {0, 0, kMin}},
        {"close to the vertex", Handle::Forward, {1, 0, 0.2f}, {0, 0, kMin}},
        {"rear handle behind", Handle::Rear, {1, 0, 2}, {0, 0, -kMin}},
        {"rear handle out", Handle::Rear, {1, 0, -2}, {0, 0, -1.55f}},
    };
    for (const Case& c : cases) {
        RailVertex v = vertex();
        const RailVertex before = v;
        ASSERT_TRUE(drag_length_only(v, c.which, c.target, kMin)) << c.what;
        EXPECT_TRUE(VecNear(c.handle, c.which == Handle::Forward ? v.bezier_f : v.bezier_r, 1e-6f))
            << c.what;
        EXPECT_EQ(c.which == Handle::Forward ? before.bezier_r : before.bezier_f,
                  c.which == Handle::Forward ? v.bezier_r : v.bezier_f)
            << c.what;
    }
}

TEST(HandleDragTest, NonFiniteTargetsChangeNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Vec3 target : {Vec3{nan, 0, 0}, Vec3{0, inf, 0}, Vec3{0, 0, -inf}}) {
        for (const Handle which : {Handle::Forward, Handle::Rear}) {
            RailVertex v = vertex();
            // Both drags run on the same vertex, so the comparison with a fresh one covers the two
            // together.
            EXPECT_FALSE(drag_free(v, which, target, kMin));
            EXPECT_FALSE(drag_length_only(v, which, target, kMin));
            EXPECT_EQ(vertex().bezier_f, v.bezier_f);
            EXPECT_EQ(vertex().bezier_r, v.bezier_r);
        }
    }
}

}  // namespace
}  // namespace game::handle_drag
