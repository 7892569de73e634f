/*
 * Checks when trigger colliders report an entry. Small components attached to the gate or the ball
 * receive on_trigger_enter and either note the other node's name or destroy it, and the tests
 * compare those notes after running some frames. Moving and kinematic bodies both count, and a
 * body that stays inside is reported once.
 */
#include <string>
#include <vector>

#include "engine/physics/PhysicsTestUtil.h"

namespace {

using eng::Vec3;

struct Recorder : eng::Component {
    std::vector<std::string> seen;
    void on_trigger_enter(eng::Node& other) override { seen.push_back(other.name()); }
};

// Destroys whatever enters, as a "ball lost" volume would.
struct Sink : eng::Component {
    // Asks for the destroy from inside the callback, while the entry is still being reported.
    void on_trigger_enter(eng::Node& other) override { engine().destroy(other); }
};

class TriggerTest : public PhysicsTest {
  protected:
    eng::Node& gate(Vec3 position, Vec3 size) {
        eng::Node& n = node("gate", position);
        n.add_component<eng::BoxCollider>(size).set_is_trigger(true);
        return n;
    }
};

TEST_F(TriggerTest, FiresOncePerEntryOnBothSidesAndNeverBlocks) {
    // The gate spans y from 4.5 to 5.5, and in 1.5 s the ball falls about 11 from y = 8, far past
    // it.
    Recorder& at_gate = gate({0, 5, 0}, {2, 1, 2}).add_component<Recorder>();
    eng::Rigidbody& rb = ball("ball", {0, 8, 0});
    Recorder& at_ball = rb.node().add_component<Recorder>();
    run(1.5f);
    EXPECT_LT(rb.node().position().y, 4.0f);  // fell right through
    EXPECT_EQ(at_gate.seen, std::vector<std::string>{"ball"});
    EXPECT_EQ(at_ball.seen, std::vector<std::string>{"gate"});

    // The jump back up passes over the gate without an entry; only the second fall adds one.
    rb.node().set_position({0, 8, 0});
    rb.set_velocity(Vec3::zero());
    run(1.5f);
    EXPECT_EQ(at_gate.seen, (std::vector<std::string>{"ball", "ball"}));
}

TEST_F(TriggerTest, ABodyStayingInsideIsReportedOnce) {
    Recorder& at_gate = gate({0, 0, 0}, {10, 10, 10}).add_component<Recorder>();
    eng::Rigidbody& drifting = ball("drifting", {-3, 0, 0});
    drifting.set_use_gravity(false);
    // Moves 3 units in 3 s, from x = -3 to about 0, well within the gate's range of -5 to 5.
    drifting.set_velocity({1, 0, 0});
    eng::Rigidbody& still = ball("still", {0, 2, 0});
    still.set_use_gravity(false);
    run(3.0f);
    EXPECT_EQ(at_gate.seen.size(), 2u);
    // Landing on a solid collider is no trigger entry.
    Recorder& at_ground = ground(-3.0f).add_component<Recorder>();
    // The ground top at -3 lies inside the gate too, so the ball falls and lands without leaving
    // it, and the count must stay at 2.
    still.set_use_gravity(true);
    run(2.0f);
    EXPECT_NEAR(still.node().position().y, -3.0f + 0.125f, 0.01f);
    EXPECT_EQ(at_gate.seen.size(), 2u);
    EXPECT_TRUE(at_ground.seen.empty());
}

TEST_F(TriggerTest, KinematicBodiesCountAndADestroyedBodyLeavesNoTrace) {
    Recorder& at_gate = gate({0, 3, 0}, {2, 1, 2}).add_component<Recorder>();
    eng::Node& box = node("box", {0, 0, 0});
    box.add_component<eng::BoxCollider>(Vec3{0.5f, 0.1f, 0.5f});
    eng::Rigidbody& lift = box.add_component<eng::Rigidbody>();
    lift.set_is_kinematic(true);
    lift.set_velocity({0, 1, 0});
    run(3.0f);
    EXPECT_EQ(at_gate.seen, std::vector<std::string>{"box"});

    gate({10, 3, 0}, {2, 1, 2}).add_component<Sink>();
    ball("doomed", {10, 6, 0});
    // Starts half a unit higher, so it reaches the gate after the first ball and shows that the
    // sink still works.
    ball("doomed too", {10, 6.5f, 0});
    run(2.0f);
    EXPECT_EQ(find("doomed"), nullptr);
    EXPECT_EQ(find("doomed too"), nullptr);
    // Only the kinematic box is left; both destroyed balls have given up their bodies.
    EXPECT_EQ(world().stats().bodies, 1u);
}

}  // namespace
