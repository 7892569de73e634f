/*
 * Links colliders to the physics world and works out their world-space shapes. Enabling looks up
 * the world and registers the collider; from then on a setter stores its value and marks the
 * collider dirty, so the change reaches Bullet at the world's next sync, not at once. Without a
 * world, setters only store.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"

namespace eng {

Collider::~Collider() {
    // on_disable leaves world_ set, so this can be a second removal; remove_collider returns early
    // once state_ is null.
    if (world_) world_->remove_collider(*this);
}

void Collider::on_enable() {
    world_ = engine().find<PhysicsWorld>();
    if (world_) world_->add_collider(*this);
}

void Collider::on_disable() {
    if (world_) world_->remove_collider(*this);
}

void Collider::shape_changed() {
    if (world_) world_->collider_changed(*this);
}

void Collider::set_is_trigger(bool trigger) {
    is_trigger_ = trigger;
    shape_changed();
}

void Collider::set_friction(float friction) {
    friction_ = friction;
    shape_changed();
}

void Collider::set_restitution(float restitution) {
    restitution_ = restitution;
    shape_changed();
}

void Collider::set_center(Vec3 center) {
    center_ = center;
    shape_changed();
}

Rigidbody* Collider::attached_rigidbody() const {
    return world_ ? world_->attached_body(*this) : nullptr;
}

namespace {
Vec3 abs(Vec3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}
float component(Vec3 v, Axis a) {
    return a == Axis::X ? v.x : (a == Axis::Y ? v.y : v.z);
}
}  // namespace

void SphereCollider::set_radius(float radius) {
    radius_ = radius;
    shape_changed();
}

ShapeDesc SphereCollider::world_shape(Vec3 lossy_scale) const {
    const Vec3 s = abs(lossy_scale);
    // The largest axis wins, so the shape stays round: radius 0.5 under scale (1, -2, 1) gives 1.
    const float r = radius_ * std::max({s.x, s.y, s.z});
    return ShapeDesc{ShapeDesc::Kind::Sphere, Vec3{r, r, r}, Axis::Y};
}

void BoxCollider::set_size(Vec3 size) {
    size_ = size;
    shape_changed();
}

ShapeDesc BoxCollider::world_shape(Vec3 lossy_scale) const {
    // Halved because ShapeDesc holds half extents; size (2, 1, 1) under scale (-3, 1, 1) gives (3,
    // 0.5, 0.5).
    return ShapeDesc{ShapeDesc::Kind::Box, scale(abs(size_), abs(lossy_scale)) * 0.5f, Axis::Y};
}

void CapsuleCollider::set_radius(float radius) {
    radius_ = radius;
    shape_changed();
}

void CapsuleCollider::set_height(float height) {
    height_ = height;
    shape_changed();
}

void CapsuleCollider::set_direction(Axis direction) {
    direction_ = direction;
    shape_changed();
}

ShapeDesc CapsuleCollider::world_shape(Vec3 lossy_scale) const {
    const Vec3 s = abs(lossy_scale);
    float across = 0.0f;
    for (const Axis a : {Axis::X, Axis::Y, Axis::Z}) {
        if (a != direction_) across = std::max(across, component(s, a));
    }
    const float r = std::abs(radius_) * across;
    // A default capsule (0.5, 2, Y) under scale (3, 1, 1) has r = 1.5 and a scaled height of 2,
    // raised here to 3, so the caps meet with no straight part.
    const float h = std::max(std::abs(height_) * component(s, direction_), 2.0f * r);
    return ShapeDesc{ShapeDesc::Kind::Capsule, Vec3{r, h, 0.0f}, direction_};
}

}  // namespace eng
