/*
 * Checks how node scale becomes the world size of a collider, and how the physics world keeps its
 * colliders in step with the nodes. The first test needs no engine; the others build nodes, step
 * the world, and then read node positions or the world's counters. They cover shapes shared by
 * equal pieces, colliders moved through a parent, and child colliders that join into one body.
 */
#include <cmath>

#include "engine/physics/PhysicsTestUtil.h"

namespace {

using eng::Axis;
using eng::ShapeDesc;
using eng::Vec3;

TEST(ColliderShape, NodeScaleGivesTheWorldSize) {
    struct Case {
        const char* what;
        ShapeDesc got;
        ShapeDesc want;
    };
    // Spheres repeat their radius in all three sizes, boxes hold half extents, and capsules hold
    // radius, full height and 0. The rail piece has radius 0.5 * 0.04 = 0.02 and height 2 * 0.5 =
    // 1. In the row after it the scaled height would be 0.2, less than the diameter of 1, so 1 is
    // used.
    const Case cases[] = {
        {"sphere takes the largest axis",
         eng::SphereCollider(0.5f).world_shape({1, 2, 3}),
         {ShapeDesc::Kind::Sphere, {1.5f, 1.5f, 1.5f}, Axis::Y}},
        {"box halves its size, mirrored scale counts",
         eng::BoxCollider({1, 2, 3}).world_shape({2, -1, 0.5f}),
         {ShapeDesc::Kind::Box, {1, 1, 0.75f}, Axis::Y}},
        {"rail piece",
         eng::CapsuleCollider(0.5f, 2, Axis::Z).world_shape({0.04f, 0.04f, 0.5f}),
         {ShapeDesc::Kind::Capsule, {0.02f, 1, 0}, Axis::Z}},
        {"capsule never shorter than its diameter",
         eng::CapsuleCollider(0.5f, 2, Axis::Y).world_shape({1, 0.1f, 1}),
         {ShapeDesc::Kind::Capsule, {0.5f, 1, 0}, Axis::Y}},
        {"capsule radius from the wider cross axis",
         eng::CapsuleCollider(0.25f, 4, Axis::X).world_shape({2, 3, 1}),
         {ShapeDesc::Kind::Capsule, {0.75f, 8, 0}, Axis::X}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got.kind, c.want.kind) << c.what;
        EXPECT_EQ(c.got.axis, c.want.axis) << c.what;
        EXPECT_NEAR(c.got.size.x, c.want.size.x, 1e-6f) << c.what;
        EXPECT_NEAR(c.got.size.y, c.want.size.y, 1e-6f) << c.what;
        EXPECT_NEAR(c.got.size.z, c.want.size.z, 1e-6f) << c.what;
    }
}

class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, RebuildingThousandsOfRailPiecesSharesShapesAndCleansUp) {
    eng::Node& course = node("Course");
    const float lengths[] = {0.1f, 0.2f, 0.25f, 0.5f};
    for (int i = 0; i < 2000; ++i) {
        eng::Node& piece = course.create_child("piece");
        piece.set_position({0.0f, 1.0f, 0.1f * i});
        // The capsule is 2 high before scaling, so half the length as z scale gives a piece of
        // that length. Four lengths make four distinct shapes for 2000 pieces.
        piece.set_local_scale({0.04f, 0.04f, lengths[i % 4] / 2});
        piece.add_component<eng::CapsuleCollider>(0.5f, 2.0f, Axis::Z);
    }
    world().step();
    EXPECT_EQ(world().stats().static_colliders, 2000u);
    EXPECT_EQ(world().stats().shared_shapes, 4u);

    // A piece rescaled by code gets a shape of its own size.
    course.child(0).set_local_scale({0.04f, 0.04f, 1.0f});
    world().step();
    // The new height of 2 matches none of the four lengths. The old shape stays because 499 other
    // pieces still use it.
    EXPECT_EQ(world().stats().shared_shapes, 5u);

    course.detach_children();
    // No step runs between the detach and these checks, so the colliders must leave the world at
    // once.
    EXPECT_EQ(world().stats().static_colliders, 0u);
    EXPECT_EQ(world().stats().shared_shapes, 0u);
    run(0.1f);
    EXPECT_EQ(engine().live_component_count(), 0u);
}

TEST_F(ColliderTest, StaticCollidersFollowNodesMovedByCodeEvenThroughAParent) {
    eng::Node& stand = node("stand", {0, 0, 0});
    eng::Node& shelf = stand.create_child("shelf");
    // The shelf is 0.1 thick, so this puts its top at y = 0 and the ball comes to rest with its
    // centre at 0.125.
    shelf.set_local_position({0, -0.05f, 0});
    shelf.add_component<eng::BoxCollider>(Vec3{2, 0.1f, 2});
    eng::Rigidbody& rb = ball("ball", {0, 0.2f, 0});
    run(1.0f);
    EXPECT_NEAR(rb.node().position().y, 0.125f, 0.002f);
    // Only the parent moves; the shelf's local position is unchanged, yet its collider must drop
    // by 1 and the ball with it.
    stand.set_position({0, -1, 0});
    run(1.0f);
    EXPECT_NEAR(rb.node().position().y, -0.875f, 0.002f);
}

TEST_F(ColliderTest, CollidersOnChildNodesMakeOneCompoundBody) {
    ground();
    eng::Node& bar = node("dumbbell", {0, 1, 0});
    eng::Rigidbody& rb = bar.add_component<eng::Rigidbody>(2.0f);
    for (const float x : {-0.5f, 0.5f}) {
        eng::Node& end = bar.create_child("end");
        end.set_local_position({x, 0, 0});
        end.add_component<eng::SphereCollider>(0.1f);
    }
    // A trigger on the body rides along and does not hold the body up.
    eng::Node& halo = bar.create_child("halo");
    // The box reaches 1.5 below the bar, so if it were solid the bar would rest at 1.5 instead of
    // 0.1.
    halo.add_component<eng::BoxCollider>(Vec3{3, 3, 3}).set_is_trigger(true);
    run(2.0f);
    EXPECT_NEAR(bar.position().y, 0.1f, 0.002f);
    EXPECT_NEAR(bar.child(0).position().y, 0.1f, 0.002f);
    EXPECT_NEAR(bar.child(1).position().y, 0.1f, 0.002f);
    EXPECT_NEAR(halo.position().y, 0.1f, 0.002f);
    EXPECT_EQ(bar.child(0).get_component<eng::SphereCollider>()->attached_rigidbody(), &rb);
    // Both ends belong to one body, and the ground, which has no Rigidbody, is not counted.
    EXPECT_EQ(world().stats().bodies, 1u);

    // Without its body the same colliders are static and stay where they are.
    rb.set_enabled(false);
    bar.set_position({0, 3, 0});
    run(1.0f);
    EXPECT_FLOAT_EQ(bar.position().y, 3.0f);
    EXPECT_EQ(bar.child(0).get_component<eng::SphereCollider>()->attached_rigidbody(), nullptr);
    EXPECT_EQ(world().stats().bodies, 0u);
    rb.set_enabled(true);
    run(1.0f);
    // The fall of 2.9 takes about 0.8 s, so the bound is loose enough for a bar that is still
    // settling.
    EXPECT_LT(bar.position().y, 0.2f);
}

}  // namespace
