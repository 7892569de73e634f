/*
 * Runs whole physics scenes and compares them with simple mechanics: a ball rolling down two
 * rails, a kinematic lift carrying a ball, free fall under changing time scale, and bounce and
 * friction taken from the colliders. Bounds come from closed formulas where there is one, with
 * tolerances wide enough for the error of fixed time steps. Tests that repeat a scene destroy its
 * nodes and run a few frames before the next pass.
 */
#include <cmath>

#include "engine/physics/PhysicsTestUtil.h"

namespace {

using eng::Vec3;

constexpr float kBallRadius = 0.125f;
constexpr float kRailRadius = 0.02f;
// Distance between the centre lines of the rails, which lie at x = -0.1 and 0.1.
constexpr float kGauge = 0.2f;

// Two straight rails made of capsule pieces: a capsule of radius 0.5 along z on a node
// scaled (0.04, 0.04, length / 2), long enough that the centres of its caps sit on the
// joints, so that neighbours blend into one smooth tube.
void lay_rails(PhysicsTest& t, eng::Node& course, Vec3 start, Vec3 dir, int pieces,
               float piece_length) {
    const eng::Quat rot = eng::Quat::look_rotation(dir);
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < pieces; ++i) {
            eng::Node& n = course.create_child("rail");
            n.set_position(start + Vec3{side * kGauge / 2, 0, 0} +
                           dir * (piece_length * (i + 0.5f)));
            n.set_rotation(rot);
            n.set_local_scale({2 * kRailRadius, 2 * kRailRadius, piece_length / 2});
            // After scaling by piece_length / 2 this gives piece_length + 2 * kRailRadius. For
            // pieces of 0.25 it is 2.32, or 0.29 in the world: the piece plus one cap radius at
            // each end.
            const float height = 2.0f + 4.0f * kRailRadius / piece_length;
            n.add_component<eng::CapsuleCollider>(0.5f, height, eng::Axis::Z);
        }
    }
    (void)t;
}

class RollingTest : public PhysicsTest {};

TEST_F(RollingTest, BallRollsThirtyMetresDownTwoCapsuleRailsWithoutLeavingThem) {
    const float slope = 3.0f * eng::kDegToRad;
    const Vec3 dir{0, -std::sin(slope), std::cos(slope)};
    // Perpendicular to dir, so distance along the track and height above it can be measured
    // separately.
    const Vec3 normal{0, std::cos(slope), std::sin(slope)};
    const Vec3 start{0, 5, 0};
    // 136 pieces of 0.25 make 34 m of track, so the ball does not run off the end before the 30 m
    // are done.
    lay_rails(*this, node("Course"), start, dir, 136, 0.25f);

    // Centre above the rail plane where the ball touches both rails.
    const float rest =
        std::sqrt(std::pow(kBallRadius + kRailRadius, 2.0f) - std::pow(kGauge / 2, 2.0f));
    // Starts a millimetre above the resting height so that ball and rails do not overlap at first,
    // and half a metre along so that it is clear of the upper end.
    eng::Rigidbody& rb = ball("ball", start + dir * 0.5f + normal * (rest + 0.001f));
    eng::Node& b = rb.node();

    float travelled = 0.0f;
    float worst_lift = 0.0f;
    float worst_side = 0.0f;
    int frames = 0;
    // The frame limit is 40 s of game time; a ball that gets stuck then fails the check on
    // distance instead of looping forever.
    while (travelled < 30.0f && frames < 60 * 40) {
        engine().run_frames(1);
        ++frames;
        const Vec3 rel = b.position() - start;
        travelled = eng::dot(rel, dir);
        // The absolute value also catches a ball that sinks between the rails, not just one that
        // hops.
        worst_lift = std::max(worst_lift, std::abs(eng::dot(rel, normal) - rest));
        worst_side = std::max(worst_side, std::abs(rel.x));
    }
    EXPECT_GE(travelled, 30.0f) << "after " << frames << " frames";
    // Hops at the joints of the short pieces would show as lift.
    EXPECT_LT(worst_lift, 0.002f);
    EXPECT_LT(worst_side, 0.002f);
    // Rolling, not sliding: the speed gained matches a ball rolling on its contact line.
    const float v = eng::dot(rb.velocity(), dir);
    EXPECT_GT(v, 2.0f);
    // The speed of a frictionless slide over 30 m, about 5.55. A rolling ball must stay below it
    // because part of the energy goes into spin.
    EXPECT_LT(v, std::sqrt(2.0f * 9.81f * std::sin(slope) * 30.0f));
}

TEST_F(RollingTest, KinematicBoxRisingAtOneUnitPerSecondLiftsARestingBall) {
    eng::Node& box = node("box", {0, 1, 0});
    box.add_component<eng::BoxCollider>(Vec3{1, 0.2f, 1});
    eng::Rigidbody& lift = box.add_component<eng::Rigidbody>();
    lift.set_is_kinematic(true);
    eng::Rigidbody& rb = ball("ball", {0, 1.1f + kBallRadius + 0.01f, 0});
    // The ball drops the last centimetre and settles before the lift starts, so that the landing
    // does not disturb the later checks.
    run(0.5f);
    const float on_top = 0.1f + kBallRadius;
    EXPECT_NEAR(rb.node().position().y - box.position().y, on_top, 0.005f);

    lift.set_velocity({0, 1, 0});
    run(2.0f);
    // From y = 1 at one unit per second for two seconds. The ball must keep its offset of 0.225
    // from the box centre and take on the same speed.
    EXPECT_NEAR(box.position().y, 3.0f, 0.01f);
    EXPECT_NEAR(rb.node().position().y - box.position().y, on_top, 0.01f);
    EXPECT_NEAR(rb.velocity().y, 1.0f, 0.05f);

    // Moving the node by code teleports the box; it keeps rising from there.
    box.set_position({0, -5, 0});
    run(1.0f);
    EXPECT_NEAR(box.position().y, -4.0f, 0.01f);
}

TEST_F(RollingTest, GravityTimeScaleAndTeleport) {
    eng::Rigidbody& falling = ball("falling", {0, 100, 0});
    eng::Rigidbody& floating = ball("floating", {5, 100, 0});
    floating.set_use_gravity(false);
    run(1.0f);
    EXPECT_NEAR(falling.velocity().y, -9.81f, 0.05f);
    EXPECT_NEAR(falling.node().position().y, 100.0f - 0.5f * 9.81f, 0.1f);
    EXPECT_FLOAT_EQ(floating.node().position().y, 100.0f);

    // Frames still run at time scale 0, but game time stands still and the ball must not move at
    // all.
    engine().time().set_time_scale(0.0f);
    const Vec3 frozen = falling.node().position();
    run(1.0f);
    EXPECT_EQ(falling.node().position(), frozen);

    engine().time().set_time_scale(1.0f);
    falling.node().set_position({0, 50, 0});
    // Starting again from rest makes the drop in half a second 0.5 * 9.81 * 0.25, about 1.23.
    falling.set_velocity(Vec3::zero());
    run(0.5f);
    EXPECT_NEAR(falling.node().position().y, 50.0f - 0.5f * 9.81f * 0.25f, 0.05f);
    // One second gives 240 steps and half a second 120; the frozen second adds none.
    EXPECT_EQ(world().step_count(), 240 + 120);
}

TEST_F(RollingTest, RestitutionAndFrictionComeFromTheColliders) {
    struct Case {
        float restitution;
        float min_bounce, max_bounce;
    };
    for (const Case c : {Case{0.0f, 0.0f, 0.05f}, Case{0.9f, 1.0f, 3.0f}}) {
        eng::Node& g = ground(0.0f);
        // The ground is fully elastic in both passes, so the ball's own value must decide. Taking
        // the larger of the two would make the ball with 0 bounce as well.
        g.get_component<eng::BoxCollider>()->set_restitution(1.0f);
        eng::Rigidbody& rb = ball("bouncy", {0, 3, 0});
        rb.node().get_component<eng::SphereCollider>()->set_restitution(c.restitution);
        float peak = 0.0f;
        bool landed = false;
        for (int i = 0; i < 180; ++i) {
            engine().run_frames(1);
            const float y = rb.node().position().y - kBallRadius;
            // Waits for the first upward movement, since the height before landing is no bounce.
            // If the ball never moves up, peak stays 0, which suits the first row.
            if (!landed && rb.velocity().y > 0) landed = true;
            if (landed) peak = std::max(peak, y);
        }
        EXPECT_GE(peak, c.min_bounce) << c.restitution;
        EXPECT_LE(peak, c.max_bounce) << c.restitution;
        engine().destroy(g);
        engine().destroy(rb.node());
        // Lets the requested destroys take effect, so that the next pass does not meet the old
        // ground or ball.
        run(0.1f);
    }

    // A box on a 30 degree slope slides with no friction and sticks with plenty.
    for (const float friction : {0.0f, 1.0f}) {
        eng::Node& slope = node("slope");
        slope.set_rotation(eng::Quat::angle_axis(30.0f, {1, 0, 0}));
        slope.add_component<eng::BoxCollider>(Vec3{10, 1, 10}).set_friction(friction);
        eng::Node& box = node("box");
        box.set_rotation(slope.rotation());
        // Half the slab plus half the box, along the slab's own up axis, so that the faces just
        // touch.
        box.set_position(slope.transform_point({0, 0.5f + 0.25f, 0}));
        // Both surfaces get the same friction. On 30 degrees a box sticks above tan(30), about
        // 0.58; without friction it slides about 2.45 in one second, well over the 1.5 asked for.
        box.add_component<eng::BoxCollider>(Vec3{0.5f, 0.5f, 0.5f}).set_friction(friction);
        eng::Rigidbody& rb = box.add_component<eng::Rigidbody>();
        const Vec3 start = box.position();
        run(1.0f);
        const float moved = eng::distance(box.position(), start);
        if (friction == 0.0f) {
            EXPECT_GT(moved, 1.5f);
        } else {
            EXPECT_LT(moved, 0.01f);
        }
        engine().destroy(slope);
        engine().destroy(rb.node());
        run(0.1f);
    }
}

}  // namespace
