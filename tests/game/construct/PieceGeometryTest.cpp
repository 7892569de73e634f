/*
 * Checks the vertices that curves, loops and elevator entries produce from an open rail end,
 * without a scene or a builder. A piece carries two vertex lists, one recorded and one swept, plus
 * the handle given to the open end. The expected points come from circle geometry worked out by
 * hand, so each table row can be checked on paper. Inputs with no radius or no angle get tests of
 * their own, because they leave out vertices and the indices shift.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathTestUtil.h"
#include "game/construct/PieceGeometry.h"

namespace game::pieces {
namespace {

using eng::Vec3;

// Saved courses are compared at four decimals.
constexpr float kTol = 5e-5f;
// 4/3 tan(22.5 degrees): the handle of a quarter circle of radius 1.
constexpr float kQuarter = 0.5522847f;

// The bank is refreshed once the point and handle are set, as the builder's helpers do for their
// vertices.
RailVertex open_end(Vec3 point, Vec3 forward) {
    RailVertex s{point, forward};
    s.bankUpdate();
    return s;
}

TEST(PieceGeometryTest, SegmentCountsAndHandleLengths) {
    // One segment covers up to 90 degrees in either direction: 91 needs two and 181 needs three.
    // Zero still counts as one segment.
    const struct {
        float degree;
        int segments;
    } counts[] = {{0, 1},   {1, 1},   {90, 1},  {91, 2}, {180, 2},
                  {181, 3}, {360, 4}, {-90, 1}, {-91, 2}};
    for (const auto& c : counts) {
        EXPECT_EQ(c.segments, curve_segment_count(c.degree)) << c.degree;
    }
    EXPECT_NEAR(kQuarter, curve_handle_length(90, 1), kTol);
    // The handle length grows in proportion to the radius.
    EXPECT_NEAR(kQuarter * 5, curve_handle_length(90, 5), kTol);
    EXPECT_EQ(kShortHandle, curve_handle_length(0, 1));  // no arc: a short handle, not none
    EXPECT_EQ(kShortHandle, curve_handle_length(90, 0));
}

// The arc of a curve without runways, from the origin heading +z.
TEST(PieceGeometryTest, ArcPointsAndHandles) {
    struct Case {
        float degree;
        std::vector<Vec3> points;   // the new vertices
        std::vector<Vec3> handles;  // their forward handles
    };
    // A right turn of radius 1 circles around (1, 0, 0), so its quarter points are (1, 0, 1), (2,
    // 0, 0), (1, 0, -1) and the origin again. Left turns mirror x.
    const Case cases[] = {
        {180, {{1, 0, 1}, {2, 0, 0}}, {{kQuarter, 0, 0}, {0, 0, -kQuarter}}},
        {90, {{1, 0, 1}}, {{kQuarter, 0, 0}}},
        {-90, {{-1, 0, 1}}, {{-kQuarter, 0, 0}}},
        {-180, {{-1, 0, 1}, {-2, 0, 0}}, {{-kQuarter, 0, 0}, {0, 0, -kQuarter}}},
        {360,
         {{1, 0, 1}, {2, 0, 0}, {1, 0, -1}, {0, 0, 0}},
         {{kQuarter, 0, 0}, {0, 0, -kQuarter}, {-kQuarter, 0, 0}, {0, 0, kQuarter}}},
    };
    // The open end's own handle is 0.3 long, which lets the test see that the curve replaces it
    // with the quarter-circle length.
    const RailVertex s = open_end({0, 0, 0}, {0, 0, 0.3f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degree);
        // The arguments after the open end are radius, degrees, bank, offset per full turn, runway
        // before and runway after.
        const Piece p = curve(s, 1, c.degree, 0, 0, 0, 0);
        // The extra vertex is the open end itself, which is recorded first with its new forward
        // handle.
        ASSERT_EQ(c.points.size() + 1, p.recorded.size());
        EXPECT_TRUE(VecNear({0, 0, 0}, p.recorded[0]->point, kTol));
        EXPECT_TRUE(VecNear({0, 0, kQuarter}, p.recorded[0]->bezier_f, kTol));
        EXPECT_TRUE(VecNear({0, 0, kQuarter}, p.start_handle, kTol));
        for (size_t i = 0; i < c.points.size(); ++i) {
            const RailVertex& v = *p.recorded[i + 1];
            EXPECT_TRUE(VecNear(c.points[i], v.point, kTol)) << i;
            EXPECT_TRUE(VecNear(c.handles[i], v.bezier_f, kTol)) << i;
            // Both handles of an arc vertex are equal and opposite, so the rail passes through
            // without a kink.
            EXPECT_TRUE(VecNear(-c.handles[i], v.bezier_r, kTol)) << i;
            EXPECT_TRUE(VecNear(Vec3::up(), v.up));
        }
        ASSERT_EQ(p.recorded.size(), p.swept.size());
    }
}

TEST(PieceGeometryTest, BankIsNegatedForRightTurnsAndEndsLevelAfterTheRunway) {
    const RailVertex s = open_end({0, 0, 0}, {0, 0, 1});
    // A curve of 0 degrees is banked like a right turn, which its runway end shows.
    const struct { float degree, vertex_degree; } cases[] = {{90, -30}, {-90, 30}, {0, -30}};
    for (const auto& c : cases) {
        const Piece p = curve(s, 1, c.degree, 30, 0, 1, 1);
        // S, the runway's end, the arc (none for 0 degrees), the end of the last runway.
        ASSERT_EQ(c.degree == 0 ? 3u : 4u, p.recorded.size()) << c.degree;
        // The first vertex is the open end and the last is the level runway end, so only those in
        // between carry the bank.
        for (size_t i = 1; i + 1 < p.recorded.size(); ++i) {
            EXPECT_EQ(c.vertex_degree, p.recorded[i]->degree) << c.degree << " vertex " << i;
        }
        EXPECT_EQ(0.0f, p.recorded.back()->degree);
        EXPECT_EQ(0.0f, p.recorded.front()->degree);  // the open end keeps its own
    }
    // Either way the outer running rail is the higher one. The bank vector points to the
    // left-hand rail; it lies on the outside of a right-hand turn.
    const Piece right = curve(s, 1, 90, 30, 0, 0, 0);
    // These two curves have no last runway, so nothing levels them and recorded[1], the end of the
    // arc, is still banked.
    const Piece left = curve(s, 1, -90, 30, 0, 0, 0);
    EXPECT_GT(right.recorded[1]->bank.y, 0.0f);
    EXPECT_LT(left.recorded[1]->bank.y, 0.0f);
}

TEST(PieceGeometryTest, OffsetClimbsPerTurnAndTheRunwaysFollowTheSlope) {
    const RailVertex s = open_end({1, 2, 3}, {0, 0, 1});
    const Piece arc = curve(s, 1, 180, 0, 1, 0, 0);
    ASSERT_EQ(3u, arc.recorded.size());
    // The offset of 1 is the climb of a full turn, so from y = 2 each quarter adds 0.25.
    EXPECT_NEAR(2.25f, arc.recorded[1]->point.y, kTol);
    EXPECT_NEAR(2.5f, arc.recorded[2]->point.y, kTol);
    // The arm lies along the climbing handle, so the slope narrows the circle a little.
    const float sy = 1.0f / std::sqrt(kTwoPi * kTwoPi + 1.0f);
    EXPECT_NEAR(1 + 2 / std::sqrt(1 + sy * sy), arc.recorded[2]->point.x, kTol);

    // slope = normalise(2 pi, 1): the runway before climbs slope.y per unit of length.
    const Piece ramps = curve(s, 1, 180, 0, 1, 2, 1);
    // Five vertices: the open end, the end of the first runway, two from the arc and the end of
    // the last runway.
    ASSERT_EQ(5u, ramps.recorded.size());
    // The first runway goes its full 2 units along z and gains its height on top of that, so it is
    // slightly longer than 2.
    EXPECT_TRUE(VecNear({1, 2 + 2 * sy, 5}, ramps.recorded[1]->point, kTol));
    EXPECT_TRUE(VecNear({0, sy * kShortHandle, kShortHandle}, ramps.recorded[0]->bezier_f, kTol));
    EXPECT_TRUE(VecNear({0, -sy * kShortHandle, -kShortHandle}, ramps.recorded[1]->bezier_r, kTol));
    const RailVertex& arc_end = *ramps.recorded[3];
    const RailVertex& end = *ramps.recorded[4];
    EXPECT_NEAR(2 + 2 * sy + 0.5f, arc_end.point.y, kTol);
    EXPECT_GT(end.point.y, arc_end.point.y);
    // The last runway is measured along the arc's final heading, climb included, so here the
    // distance is exactly its length.
    EXPECT_NEAR(1.0f, eng::distance(end.point, arc_end.point), kTol);
    EXPECT_TRUE(VecNear(eng::normalize(arc_end.bezier_f) * kShortHandle, end.bezier_f, kTol));
    EXPECT_TRUE(VecNear(eng::normalize(arc_end.bezier_f) * -0.1f, end.bezier_r, kTol));
}

TEST(PieceGeometryTest, OnlyThePreviewShortensTheHandleIntoTheLastRunway) {
    const RailVertex s = open_end({0, 0, 0}, {0, 0, 1});
    const Piece p = curve(s, 1, 90, 0, 0, 0, 2);
    ASSERT_EQ(3u, p.recorded.size());
    ASSERT_EQ(3u, p.swept.size());
    // The two lists differ at the arc's end: the recorded vertex keeps the full quarter-circle
    // handle, while the swept one gets the short handle. Sharing one vertex between both lists
    // would break one of these two checks.
    EXPECT_NEAR(kQuarter, p.recorded[1]->bezier_f.length(), kTol);
    EXPECT_NEAR(kShortHandle, p.swept[1]->bezier_f.length(), kTol);
    // The arc ends at (1, 0, 1) heading along +x, and the runway adds 2.
    EXPECT_TRUE(VecNear({3, 0, 1}, p.recorded[2]->point, kTol));

    // Without an arc the open end itself is the vertex before the runway.
    const Piece straight = curve(s, 0, 90, 0, 0, 0, 2);
    ASSERT_EQ(2u, straight.recorded.size());
    EXPECT_TRUE(VecNear({0, 0, kShortHandle}, straight.recorded[0]->bezier_f, kTol));
    EXPECT_TRUE(VecNear({0, 0, kShortHandle}, straight.start_handle, kTol));
    EXPECT_TRUE(VecNear({0, 0, 2}, straight.recorded[1]->point, kTol));
}

TEST(PieceGeometryTest, CurveWithoutRadiusHasNoArc) {
    const RailVertex s = open_end({0, 1, 0}, {0, 0, 1});
    const Piece p = curve(s, 0, 180, 0, 0, 0, 0);
    ASSERT_EQ(1u, p.recorded.size());
    EXPECT_TRUE(VecNear({0, 0, kShortHandle}, p.recorded[0]->bezier_f, kTol));
}

TEST(PieceGeometryTest, CurveLeavesItsInputAlone) {
    // Both pieces give the open end a new forward handle, so they have to work on a copy of it.
    const RailVertex s = open_end({0, 0, 0}, {0, 0, 1});
    curve(s, 1, 180, 10, 1, 1, 1);
    loop(s, 1, 0.3f);
    EXPECT_EQ((Vec3{0, 0, 1}), s.bezier_f);
}

TEST(PieceGeometryTest, LoopTopAndEnd) {
    struct Case {
        Vec3 heading;
        float radius, offset;
        Vec3 top, top_handle, end, end_handle;
    };
    // A loop is made of two half circles with one curve segment each; for a half circle the handle
    // is 4/3 tan(45 degrees), or 4/3 of the radius.
    const float f = kFourThirds;
    // The top is two radii up and half the offset to the side; the end is back at the starting
    // height with the full offset. Heading +z the offset goes towards +x, and heading +x it goes
    // towards -z.
    const Case cases[] = {
        {{0, 0, 2}, 1, 0.3f, {0.15f, 2, 0}, {0, 0, -f}, {0.3f, 0, 0}, {0, 0, f}},
        {{0, 0, 2}, 2, -1, {-0.5f, 4, 0}, {0, 0, -2 * f}, {-1, 0, 0}, {0, 0, 2 * f}},
        // A climbing handle loops along its horizontal heading only.
        {{1, 5, 0}, 1, 0.4f, {0, 2, -0.2f}, {-f, 0, 0}, {0, 0, -0.4f}, {f, 0, 0}},
        // A vertical handle has no heading: the loop runs along +x.
        {{0, 1, 0}, 1, 0, {0, 2, 0}, {-f, 0, 0}, {0, 0, 0}, {f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.heading));
        const Piece p = loop(open_end({0, 0, 0}, c.heading), c.radius, c.offset);
        ASSERT_EQ(3u, p.recorded.size());
        // The loop leaves in the direction it came in, so the expected end handle also gives the
        // heading at the start.
        const Vec3 h = eng::normalize(c.end_handle);
        EXPECT_TRUE(VecNear(h * (c.radius * f), p.recorded[0]->bezier_f, kTol));
        EXPECT_TRUE(VecNear(h * (c.radius * f), p.start_handle, kTol));
        const RailVertex& top = *p.recorded[1];
        const RailVertex& end = *p.recorded[2];
        EXPECT_TRUE(VecNear(c.top, top.point, kTol));
        EXPECT_TRUE(VecNear(c.top_handle, top.bezier_f, kTol));
        EXPECT_TRUE(VecNear(-c.top_handle, top.bezier_r, kTol));
        // The rail is upside down at the top through its up vector alone; the degree stays 0.
        EXPECT_TRUE(VecNear(-Vec3::up(), top.up));
        EXPECT_TRUE(VecNear(c.end, end.point, kTol));
        EXPECT_TRUE(VecNear(c.end_handle, end.bezier_f, kTol));
        EXPECT_TRUE(VecNear(Vec3::up(), end.up));
        EXPECT_EQ(0.0f, top.degree);
    }
}

TEST(PieceGeometryTest, LoopWithoutRadiusRecordsOnlyTheOpenEnd) {
    const Piece p = loop(open_end({1, 1, 1}, {0, 0, 1}), 0, 0.3f);
    ASSERT_EQ(1u, p.recorded.size());
    // The handle is a multiple of the radius and so becomes zero here, whereas a curve without a
    // radius falls back to the short handle.
    EXPECT_EQ(Vec3::zero(), p.recorded[0]->bezier_f);
}

TEST(PieceGeometryTest, ElevatorEntryVertex) {
    const RailVertexPtr v = enter_elevator_vertex({5.43f, 2.75f, -3}, {-0.3f, 0.1f, 0});
    // The normalised handle is about (-0.949, 0.316, 0). The forward handle is its reverse with
    // the height dropped and not stretched back to full length, so it is about 0.949 of the short
    // handle.
    const Vec3 n = eng::normalize({-0.3f, 0.1f, 0});
    EXPECT_TRUE(VecNear({5.43f, 2.75f, -3}, v->point));
    EXPECT_TRUE(VecNear({-kShortHandle * n.x, 0, 0}, v->bezier_f));  // level, into the shaft
    EXPECT_TRUE(VecNear(n * kShortHandle, v->bezier_r));
    EXPECT_EQ(RailVertex::RVT_POINT, v->type);  // the decide marks it
}

}  // namespace
}  // namespace game::pieces
