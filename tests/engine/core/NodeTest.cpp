/*
 * Builds small node trees in a running engine and checks name lookup, world transforms,
 * re-parenting, layers and tags. Nodes come from make_node or create_child, and their changes are
 * read back straight away. Scene loads and unloads are queued, so a frame is run before their
 * effect is checked. World results are compared with hand-worked vectors within a tolerance, since
 * they pass through float rotations.
 */
#include <gtest/gtest.h>

#include "engine/core/CoreTestUtil.h"
#include "engine/math/MathTestUtil.h"

namespace eng::test {
namespace {

class NodeTest : public EngineTest {};

TEST_F(NodeTest, FindByNameSeesOnlyActiveNodesOfLoadedScenes) {
    Node& panel = make_node("Panel");
    Node& bank = panel.create_child("Bank");
    bank.set_active(false);
    Node& slider = bank.create_child("Slider");
    Node& hidden = make_node("Hidden");
    hidden.set_active(false);
    hidden.create_child("UnderHidden");
    engine_.scenes().register_scene("Extra", [](Scene& s) { s.create_node("Other"); });
    engine_.scenes().load_additive("Extra");
    engine_.run_frames(1);

    // Slider and UnderHidden were not switched off themselves; the lookup misses them because a
    // node above them is inactive.
    SceneManager& scenes = engine_.scenes();
    EXPECT_EQ(scenes.find("Panel"), &panel);
    EXPECT_NE(scenes.find("Other"), nullptr);  // in the additive scene
    for (const char* name : {"Bank", "Slider", "Hidden", "UnderHidden", "Nobody", "Test"}) {
        EXPECT_EQ(scenes.find(name), nullptr) << name;
    }

    // Child lookup walks direct children, inactive ones included.
    EXPECT_EQ(panel.find_child("Bank"), &bank);
    // A slash steps down one level of direct children, and a trailing slash changes nothing. The
    // bare name "Slider" fails because it is a grandchild of Panel; find_descendant is the call
    // that searches deeper.
    EXPECT_EQ(panel.find_child("Bank/Slider"), &slider);
    EXPECT_EQ(panel.find_child("Slider"), nullptr);
    EXPECT_EQ(panel.find_child("Bank/Nope"), nullptr);
    EXPECT_EQ(panel.find_child("Bank/Slider/"), &slider);
    EXPECT_EQ(panel.find_descendant("Slider"), &slider);

    // Slider kept its own active flag while Bank was off, so switching Bank on is enough to make
    // it visible to the scene lookup again.
    bank.set_active(true);
    EXPECT_EQ(scenes.find("Slider"), &slider);
    // No frame runs between the destroy and the two lookups, so a destroyed node has to drop out
    // of both at once.
    engine_.destroy(panel);
    EXPECT_EQ(scenes.find("Panel"), nullptr);
    EXPECT_EQ(scene().root().find_child("Panel"), nullptr);
}

TEST_F(NodeTest, WorldTransformFollowsParentPositionRotationAndScale) {
    struct Case {
        const char* name;
        Vec3 parent_pos, parent_euler, parent_scale;
        Vec3 local_pos, local_euler;
        Vec3 world_pos, world_forward;
    };
    // The order is scale, then turn, then move. For the z case, (0, 1, 0) doubles to (0, 2, 0),
    // turns to (-2, 0, 0), and adding (1, 1, 1) gives (-1, 1, 1). For the last case, (1, 1, 1)
    // scales to (1, 2, 3) and the turn about y makes it (3, 2, -1).
    const Case cases[] = {
        {"identity", {}, {}, {1, 1, 1}, {1, 2, 3}, {}, {1, 2, 3}, {0, 0, 1}},
        {"moved", {1, 2, 3}, {}, {1, 1, 1}, {1, 0, 0}, {}, {2, 2, 3}, {0, 0, 1}},
        // Left-handed, y up: a turn about y takes +z towards +x, so +x goes to -z.
        {"turned about y",
         {},
         {0, 90, 0},
         {1, 1, 1},
         {1, 0, 0},
         {0, 90, 0},
         {0, 0, -1},
         {0, 0, -1}},
        {"turned about z and scaled",
         {1, 1, 1},
         {0, 0, 90},
         {2, 2, 2},
         {0, 1, 0},
         {},
         {-1, 1, 1},
         {0, 0, 1}},
        {"non-uniform scale", {}, {0, 90, 0}, {1, 2, 3}, {1, 1, 1}, {}, {3, 2, -1}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node& parent = make_node("parent");
        parent.set_local_position(c.parent_pos);
        parent.set_local_euler(c.parent_euler);
        parent.set_local_scale(c.parent_scale);
        Node& child = parent.create_child("child");
        child.set_local_position(c.local_pos);
        child.set_local_euler(c.local_euler);
        EXPECT_TRUE(VecNear(c.world_pos, child.position()));
        EXPECT_TRUE(VecNear(c.world_pos, parent.transform_point(c.local_pos)));
        EXPECT_TRUE(VecNear(c.local_pos, parent.inverse_transform_point(c.world_pos)));
        EXPECT_TRUE(VecNear(c.world_forward, child.forward()));

        // Setting the world pose under the parent finds the local one.
        child.set_local_position({});
        // The local pose is cleared first, so the checks below cannot pass on values left over
        // from the local setters.
        child.set_local_rotation(Quat::identity());
        child.set_position(c.world_pos);
        // The parent's rotation goes on the left: the local turn is applied first, then the
        // parent's. In "turned about y" the two 90 degree turns add up to 180, hence the forward
        // of (0, 0, -1).
        child.set_rotation(parent.rotation() * Quat::euler(c.local_euler));
        EXPECT_TRUE(VecNear(c.local_pos, child.local_position(), 1e-4f));
        EXPECT_TRUE(SameRotation(Quat::euler(c.local_euler), child.local_rotation()));
        engine_.destroy(parent);
    }
}

TEST_F(NodeTest, AdoptKeepsTheWorldPoseAndRefusesLoops) {
    Node& a = make_node("a");
    a.set_local_position({5, 0, 0});
    a.set_local_euler({0, 90, 0});
    Node& b = make_node("b");
    b.set_local_position({1, 2, 3});
    Node& leaf = b.create_child("leaf");
    leaf.set_local_position({0, 1, 0});

    // b keeps its world place, so its local position has to be worked out anew: (1, 2, 3) less a's
    // (5, 0, 0) is (-4, 2, 3), which turned back by 90 degrees about y is (-3, 2, -4). The leaf is
    // placed relative to b and stays at (1, 3, 3).
    a.adopt(b);
    EXPECT_EQ(b.parent(), &a);
    EXPECT_TRUE(VecNear({1, 2, 3}, b.position(), 1e-4f));
    EXPECT_TRUE(VecNear({1, 3, 3}, leaf.position(), 1e-4f));
    EXPECT_TRUE(SameRotation(Quat::identity(), b.rotation()));

    leaf.adopt(a);  // a is above leaf: moving it below would make a loop
    EXPECT_EQ(a.parent(), &scene().root());
    EXPECT_EQ(leaf.parent(), &b);
    EXPECT_TRUE(engine_.log().contains(LogLevel::Error, "leaf"));

    // A subtree moved into another scene belongs to that scene, down to its leaves.
    engine_.scenes().register_scene(
        "Extra", [](Scene& s) { s.create_node("visitor").create_child("inner"); });
    engine_.scenes().load_additive("Extra");
    engine_.run_frames(1);
    Node& visitor = *engine_.scenes().scene("Extra")->root().find_child("visitor");
    // The move comes before the unload on purpose: had inner stayed on the books of "Extra",
    // unloading that scene would have taken it away.
    a.adopt(visitor);
    engine_.scenes().unload("Extra");
    engine_.run_frames(1);
    ASSERT_NE(a.find_child("visitor/inner"), nullptr);
    EXPECT_EQ(a.find_child("visitor/inner")->scene(), &scene());
    EXPECT_EQ(engine_.scenes().find("inner"), a.find_child("visitor/inner"));
}

TEST_F(NodeTest, LayersByNameAndTags) {
    struct Case {
        const char* name;
        int layer;
    };
    // These names have fixed numbers, and an empty name falls back to layer 0.
    const Case cases[] = {{"Default", 0}, {"TransparentFX", 1}, {"Water", 4}, {"UI", 5}, {"", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(layer_from_name(c.name), c.layer) << c.name;
    }
    EXPECT_EQ(layer_name(5), "UI");
    EXPECT_EQ(layer_name(40), "");

    // A name not seen before is given a number from 8 to 31, and asking again must return the same
    // one.
    const int rails = layer_from_name("RollwayRails");
    EXPECT_GE(rails, 8);
    EXPECT_LT(rails, 32);
    EXPECT_EQ(layer_from_name("RollwayRails"), rails);
    EXPECT_EQ(layer_name(rails), "RollwayRails");

    Node& n = make_node("n");
    n.set_layer("UI");
    EXPECT_EQ(n.layer(), 5);
    Node& child = n.create_child("child");
    EXPECT_EQ(child.layer(), 5);  // a new child starts on its parent's layer
    n.set_layer_recursive(rails);
    EXPECT_EQ(child.layer(), rails);

    EXPECT_EQ(n.tag(), "Untagged");
    n.set_tag("Ball");
    EXPECT_TRUE(n.compare_tag("Ball"));
    // The child existed before the tag was set, and setting a tag does not reach down to children.
    EXPECT_FALSE(child.compare_tag("Ball"));
}

}  // namespace
}  // namespace eng::test
