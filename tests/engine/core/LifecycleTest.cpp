/*
 * Checks when components get awake, on_enable, start, update and on_disable, and in what order.
 * Awake comes once, when the component's node is first active; on_enable and on_disable follow the
 * node's activity and the component's own switch; start comes in a later frame, ahead of that
 * frame's updates. Probes write each hook to the journal, which is compared as a whole, so an
 * extra or missing call fails as well. Throwing hooks and nodes built from templates are covered
 * too.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/CoreTestUtil.h"

namespace eng::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class LifecycleTest : public EngineTest {};

// Each case acts on a fresh active node and lists all the hooks that should follow. Words such as
// "activate" are put into the journal by hand, to show which hooks came before a step and which
// after it.
TEST_F(LifecycleTest, HooksFollowActivationAndEnabling) {
    struct Case {
        const char* name;
        std::function<void(LifecycleTest&, Node&)> act;
        Journal expected;
    };
    const Case cases[] = {
        {"added to an active node wakes at once",
         [](LifecycleTest& t, Node& n) { t.probe(n, "A"); },
         {"A.awake", "A.on_enable"}},
        {"added to an inactive node waits for activation",
         [](LifecycleTest& t, Node& n) {
             n.set_active(false);
             t.probe(n, "A");
             t.journal_.push_back("activate");
             n.set_active(true);
         },
         {"activate", "A.awake", "A.on_enable"}},
        {"an inactive parent holds the child back",
         [](LifecycleTest& t, Node& n) {
             n.set_active(false);
             // The child's own switch is on; only its parent keeps it inactive. Activity therefore
             // depends on the whole chain above a node.
             t.probe(n.create_child("c"), "C");
             t.journal_.push_back("activate");
             n.set_active(true);
         },
         {"activate", "C.awake", "C.on_enable"}},
        {"set_active toggles enable and disable, awake once",
         [](LifecycleTest& t, Node& n) {
             t.probe(n, "A");
             t.probe(n.create_child("c"), "C");
             n.set_active(false);
             // Repeats the current state and must add no hook. When the state does change, the
             // parent's component is told before the child's, both on the way off and on the way
             // on.
             n.set_active(false);
             n.set_active(true);
         },
         {"A.awake", "A.on_enable", "C.awake", "C.on_enable", "A.on_disable", "C.on_disable",
          "A.on_enable", "C.on_enable"}},
        {"set_enabled toggles enable and disable",
         [](LifecycleTest& t, Node& n) {
             Probe& a = t.probe(n, "A");
             a.set_enabled(false);
             a.set_enabled(false);
             a.set_enabled(true);
         },
         {"A.awake", "A.on_enable", "A.on_disable", "A.on_enable"}},
        {"a disabled component wakes with its node but is not enabled",
         [](LifecycleTest& t, Node& n) {
             n.set_active(false);
             Probe& a = t.probe(n, "A");
             // Sends no on_disable, as the component has not been enabled yet.
             a.set_enabled(false);
             n.set_active(true);
             t.journal_.push_back("enable");
             a.set_enabled(true);
         },
         {"A.awake", "enable", "A.on_enable"}},
        {"enabling on an inactive node sends nothing",
         [](LifecycleTest& t, Node& n) {
             Probe& a = t.probe(n, "A");
             n.set_active(false);
             // The on_disable was already sent when the node went inactive, so the switch now only
             // changes what happens at the next activation.
             a.set_enabled(false);
             a.set_enabled(true);
         },
         {"A.awake", "A.on_enable", "A.on_disable"}},
        {"awake hiding its own node stops the rest of the activation",
         [](LifecycleTest& t, Node& n) {
             n.set_active(false);
             // Hiding the node inside awake cuts the activation short: A gets no on_enable, and B
             // and C are not woken. The second activation does not repeat A's awake, so this hook
             // cannot hide the node again, and all three are enabled.
             t.probe(n, "A").when_awake = [](Probe& p) { p.node().set_active(false); };
             t.probe(n, "B");
             t.probe(n.create_child("c"), "C");
             n.set_active(true);
             t.journal_.push_back("show again");
             n.set_active(true);
         },
         {"A.awake", "show again", "A.on_enable", "B.awake", "B.on_enable", "C.awake",
          "C.on_enable"}},
        {"on_disable showing the node again keeps the rest enabled",
         [](LifecycleTest& t, Node& n) {
             // The node is shown again while it is still being hidden. A has been disabled and is
             // enabled once more; B has not been reached yet, and since the node is active again
             // it gets neither hook.
             t.probe(n, "A").when_disable = [](Probe& p) { p.node().set_active(true); };
             t.probe(n, "B");
             n.set_active(false);
         },
         {"A.awake", "A.on_enable", "B.awake", "B.on_enable", "A.on_disable", "A.on_enable"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node& n = make_node(c.name);
        c.act(*this, n);
        EXPECT_EQ(take(), c.expected);
        engine_.destroy(n);
        // Deletes the node, so that its probes are gone before the next case; the take() after it
        // drops their teardown hooks.
        engine_.run_frames(1);
        take();
    }
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstUpdateAndUpdatesFollowCreationOrder) {
    Node& first = make_node("first");
    Node& second = make_node("second");
    // Creation order, not tree order: C sits under the first node but comes last.
    probe(second, "B");
    probe(first, "A");
    probe(first.create_child("c"), "C");
    Probe& late = probe(second, "D");
    // D wakes with its node but is then disabled, so it gets neither start nor update until it is
    // enabled below.
    late.set_enabled(false);
    take();

    engine_.run_frames(2);
    // All starts of a frame come before its first update, and the second frame has no starts.
    EXPECT_THAT(take(), ElementsAre("B.start", "A.start", "C.start", "B.update", "A.update",
                                    "C.update", "B.update", "A.update", "C.update"));

    // A component that was disabled starts when it is first enabled and updated.
    late.set_enabled(true);
    engine_.run_frames(1);
    // D.start comes ahead of B.update although D updates last: starts form a pass of their own
    // before the updates.
    EXPECT_THAT(take(), ElementsAre("D.on_enable", "D.start", "B.update", "A.update", "C.update",
                                    "D.update"));

    first.set_active(false);
    engine_.run_frames(1);
    // C sits under the first node and is disabled along with A.
    EXPECT_THAT(take(), ElementsAre("A.on_disable", "C.on_disable", "B.update", "D.update"));
}

TEST_F(LifecycleTest, ComponentsCreatedDuringUpdateWakeAtOnceAndStartNextFrame) {
    Node& n = make_node("n");
    Probe& spawner = probe(n, "A");
    probe(n, "B");
    engine_.run_frames(1);
    take();
    int spawned = 0;
    spawner.when_update = [&](Probe& p) {
        // The counter lets only the first update create a node; otherwise every frame would add
        // one more.
        if (spawned++ == 0) probe(p.node().create_child("new"), "N");
    };
    engine_.run_frames(1);
    // N is awake and enabled before A's update returns, but this frame's updates pass it by. In
    // the next frame it starts before all updates and takes its turn last.
    EXPECT_THAT(take(), ElementsAre("A.update", "N.awake", "N.on_enable", "B.update"));
    engine_.run_frames(1);
    EXPECT_THAT(take(), ElementsAre("N.start", "A.update", "B.update", "N.update"));
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    Node& n = make_node("n");
    // Keeps the node from waking until the hooks below are set. On an active node awake would run
    // inside probe(), before when_awake could be assigned.
    n.set_active(false);
    probe(n, "A").when_update = [](Probe&) { throw std::runtime_error("update went wrong"); };
    probe(n, "B").when_start = [](Probe&) { throw std::runtime_error("start went wrong"); };
    // An int is not a std::exception and has no message to log, hence the "unknown exception" text
    // below.
    probe(n, "C").when_awake = [](Probe&) { throw 42; };
    n.set_active(true);
    EXPECT_TRUE(engine_.log().contains(LogLevel::Error, "awake: unknown exception"));
    take();

    engine_.run_frames(2);
    // A failed hook changes nothing in the sequence: C still starts after its awake threw, B is
    // not started a second time, and A goes on updating after each failure.
    EXPECT_THAT(take(), ElementsAre("A.start", "B.start", "C.start", "A.update", "B.update",
                                    "C.update", "A.update", "B.update", "C.update"));
    EXPECT_TRUE(engine_.log().contains(LogLevel::Error, "update: update went wrong"));
    EXPECT_TRUE(engine_.log().contains(LogLevel::Error, "start: start went wrong"));
    EXPECT_EQ(engine_.log().count(LogLevel::Error), 4);  // awake, start, and two updates
}

TEST_F(LifecycleTest, TemplatesAreBuiltBeforeAnythingWakes) {
    Node& parent = make_node("parent");
    parent.set_local_position({10, 0, 0});
    bool saw_part = false;
    // R is added before "Part" exists. If the root were active while being built, R would wake at
    // once and not find the part, so saw_part shows that waking waits for the whole build.
    const Template tmpl{"Ball", [&](Node& root) {
                            probe(root, "R").when_awake = [&](Probe& p) {
                                saw_part = p.node().find_child("Part") != nullptr;
                            };
                            root.create_child("Part");
                        }};
    Node& made = instantiate(tmpl, {1, 2, 3}, Quat::euler(0, 90, 0), parent);
    EXPECT_TRUE(saw_part);
    EXPECT_EQ(made.name(), "Ball");
    EXPECT_EQ(made.parent(), &parent);
    EXPECT_TRUE(made.active_self());
    // The position passed to instantiate() is in world space: under a parent at x = 10 the node
    // still reads x = 1, not 11.
    const Vec3 p = made.position();
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    EXPECT_THAT(take(), ElementsAre("R.awake", "R.on_enable"));
}

}  // namespace
}  // namespace eng::test
