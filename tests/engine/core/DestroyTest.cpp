/*
 * Checks that destruction comes in two steps: the request disables the target and takes it out of
 * updates and lookups at once, and the end of the frame sends on_destroy and deletes it. Probes
 * write their hooks to the shared journal. The tests call take() after their setup, so that the
 * next take() shows only what the tested request caused. Destroying nodes and components,
 * detaching children and unloading a scene are all covered.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/CoreTestUtil.h"

namespace eng::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

class DestroyTest : public EngineTest {};

TEST_F(DestroyTest, DestroyStopsUpdatesAtOnceAndDeletesAtTheEndOfTheFrame) {
    Node& holder = make_node("holder");
    Node* doomed = &holder.create_child("doomed");
    // The killer is created first, so it updates before the doomed node's probe would.
    Probe& killer = probe(holder, "K");
    probe(*doomed, "D");
    probe(doomed->create_child("inner"), "I");
    Probe& watcher = probe(holder, "W");
    // Gets the start hooks over with, so that the next frame's journal holds updates and teardown
    // only.
    engine_.run_frames(1);
    take();

    size_t children_seen = 0;
    bool found_seen = true;
    killer.when_update = [&](Probe& p) { p.engine().destroy(*doomed); };
    watcher.when_update = [&](Probe&) {
        children_seen = holder.child_count();
        found_seen = engine_.scenes().find("doomed") != nullptr;
    };
    engine_.run_frames(1);
    EXPECT_THAT(take(), ElementsAre("K.update", "D.on_disable", "I.on_disable", "W.update",
                                    "I.on_destroy", "D.on_destroy"));
    EXPECT_EQ(children_seen, 1u);  // still there during the frame, but no longer found
    EXPECT_FALSE(found_seen);
    EXPECT_EQ(holder.child_count(), 0u);

    // The node behind `doomed` has been deleted, so the killer must not run its hook again.
    killer.when_update = nullptr;
    engine_.run_frames(1);
    EXPECT_THAT(take(), ElementsAre("K.update", "W.update"));
}

// Each case makes a parent and a child with one probe each and requests their destruction in a
// different overlapping way. Whatever the way, the journal must hold exactly four entries: one
// on_disable and one on_destroy per probe.
TEST_F(DestroyTest, NestedAndRepeatedDestroysNotifyEachComponentOnce) {
    struct Case {
        const char* name;
        std::function<void(Engine&, Node& parent, Node& child)> act;
    };
    const Case cases[] = {
        {"parent then child",
         [](Engine& e, Node& p, Node& c) {
             e.destroy(p);
             // The child is already going with its parent, so this request must add nothing.
             e.destroy(c);
         }},
        {"child then parent",
         [](Engine& e, Node& p, Node& c) {
             e.destroy(c);
             e.destroy(p);
         }},
        {"twice",
         [](Engine& e, Node& p, Node&) {
             e.destroy(p);
             e.destroy(p);
         }},
        {"detached, then the child destroyed",
         [](Engine& e, Node& p, Node& c) {
             // p.parent() is `top`, so this detaches the parent with the child still under it;
             // destroying the child next is a repeat.
             p.parent()->detach_children();
             e.destroy(c);
         }},
        {"on_destroy destroys its own child",
         [](Engine& e, Node& p, Node& c) {
             // Children are notified first, so by the time this hook runs the child has already
             // had its on_destroy and must not get another.
             p.get_component<Probe>()->when_destroy = [&e, &c](Probe&) { e.destroy(c); };
             e.destroy(p);
         }},
        {"a child's on_destroy destroys the parent's component",
         [](Engine& e, Node& p, Node& c) {
             // Here the child's hook runs before the parent's, and asks again for a component that
             // is already on its way out.
             c.get_component<Probe>()->when_destroy = [&e, &p](Probe&) {
                 e.destroy(*p.get_component<Probe>());
             };
             e.destroy(p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node& top = make_node("top");
        Node& parent = top.create_child("parent");
        Node& child = parent.create_child("child");
        probe(parent, "P");
        probe(child, "C");
        take();
        c.act(engine_, parent, child);
        // The second frame would bring to light a stray notification put off by a request made
        // inside on_destroy.
        engine_.run_frames(2);
        // on_disable comes with the request, in request order; at the end of the frame
        // children go first, so a child's on_destroy still finds its parent whole.
        const Journal seen = take();
        // Stops the test before the slices below, which would run past the end of a shorter
        // journal. No start or update appears, since the probes are disabled before their first
        // frame.
        ASSERT_EQ(seen.size(), 4u);
        // The order differs by case: "child then parent" disables C first, "parent then child" P
        // first.
        EXPECT_THAT(Journal(seen.begin(), seen.begin() + 2),
                    UnorderedElementsAre("P.on_disable", "C.on_disable"));
        EXPECT_THAT(Journal(seen.begin() + 2, seen.end()),
                    ElementsAre("C.on_destroy", "P.on_destroy"));
        EXPECT_EQ(top.child_count(), 0u);
        // Clears the case away, so that the next one starts clean and the live count after the
        // loop can reach zero.
        engine_.destroy(top);
        engine_.run_frames(1);
    }
    EXPECT_EQ(engine_.live_component_count(), 0u);
}

TEST_F(DestroyTest, DetachChildrenEmptiesTheNodeAtOnce) {
    Node& course = make_node("Course");
    probe(course.create_child("rail"), "R");
    Node& inactive = course.create_child("hidden");
    // Switched off before the probe is added, so that H is never woken or enabled and stays out of
    // the journal.
    inactive.set_active(false);
    probe(inactive, "H");
    take();

    course.detach_children();
    EXPECT_EQ(course.child_count(), 0u);
    EXPECT_EQ(course.find_child("rail"), nullptr);
    EXPECT_THAT(take(), ElementsAre("R.on_disable"));

    // A rebuild in the same frame reuses the names.
    Node& fresh = course.create_child("rail");
    // The old "rail" is not deleted until the end of the frame, so lookups must already pass over
    // it to reach the new one.
    EXPECT_EQ(course.find_child("rail"), &fresh);
    EXPECT_EQ(engine_.scenes().find("rail"), &fresh);

    engine_.run_frames(1);
    // The hidden probe never woke, so it gets no on_destroy.
    EXPECT_THAT(take(), ElementsAre("R.on_destroy"));
    EXPECT_EQ(course.child_count(), 1u);
}

TEST_F(DestroyTest, DetachChildrenIfTakesOnlyTheChosenOnesAtOnce) {
    Node& course = make_node("Course");
    probe(course.create_child("elevator"), "E");
    probe(course.create_child("rail"), "R");
    probe(course.create_child("switcher"), "S");
    probe(course.create_child("rail"), "Q");
    take();

    course.detach_children_if([](const Node& n) { return n.name() == "rail"; });
    ASSERT_EQ(course.child_count(), 2u);
    EXPECT_EQ(course.child(0).name(), "elevator");
    EXPECT_EQ(course.child(1).name(), "switcher");
    EXPECT_EQ(engine_.scenes().find("rail"), nullptr);
    // Both nodes named "rail" go, in child order; the ones kept close up and hold their own order.
    EXPECT_THAT(take(), ElementsAre("R.on_disable", "Q.on_disable"));

    engine_.run_frames(1);
    const Journal later = take();
    // The frame also brings the first start and update of E and S, so only the entries that matter
    // are looked for.
    EXPECT_THAT(later, testing::IsSupersetOf({"R.on_destroy", "Q.on_destroy", "E.update"}));
    EXPECT_THAT(later, testing::Not(testing::Contains("E.on_destroy")));
    EXPECT_EQ(course.child_count(), 2u);
}

TEST_F(DestroyTest, DestroyingAComponentRemovesItAtTheEndOfTheFrame) {
    Node& n = make_node("n");
    Probe& a = probe(n, "A");
    probe(n, "B");
    engine_.run_frames(1);
    take();

    engine_.destroy(a);
    engine_.destroy(a);
    EXPECT_THAT(take(), ElementsAre("A.on_disable"));
    // The component stays in the node's list until the end of the frame, although it is already
    // disabled.
    EXPECT_EQ(n.components().size(), 2u);
    a.set_enabled(false);
    a.set_enabled(true);  // a destroyed component stays quiet
    engine_.run_frames(1);
    EXPECT_THAT(take(), ElementsAre("B.update", "A.on_destroy"));
    EXPECT_EQ(n.components().size(), 1u);
    EXPECT_EQ(n.get_component<Probe>()->id(), "B");
}

TEST_F(DestroyTest, UnloadingASceneNotifiesEveryAwakeComponent) {
    Node& n = make_node("n");
    probe(n, "A");
    Node& hidden = n.create_child("hidden");
    hidden.set_active(false);
    probe(hidden, "H");
    take();
    engine_.scenes().unload("Test");
    engine_.run_frames(1);
    // unload() waits: A still gets its start and update in the coming frame before it is taken
    // down. H never woke, so it is deleted without a hook, and the live count still drops to zero.
    EXPECT_THAT(take(), ElementsAre("A.start", "A.update", "A.on_disable", "A.on_destroy"));
    EXPECT_EQ(engine_.live_component_count(), 0u);
}

}  // namespace
}  // namespace eng::test
