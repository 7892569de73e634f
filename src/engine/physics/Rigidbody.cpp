/*
 * Holds a body's settings and passes changes on to the physics world found when the component is
 * enabled. Setters store the value before they notify, because the world reads it back from this
 * object when it rebuilds the body. Until a world is found, the stored values are all there is,
 * and the velocity getters return them.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Rigidbody::~Rigidbody() {
    // on_disable() leaves world_ set, so remove_body() can be called a second time for the same
    // body.
    if (world_) world_->remove_body(*this);
}

void Rigidbody::on_enable() {
    world_ = engine().find<PhysicsWorld>();
    if (world_) world_->add_body(*this);
}

void Rigidbody::on_disable() {
    if (world_) world_->remove_body(*this);
}

void Rigidbody::set_mass(float mass) {
    mass_ = mass;
    if (world_) world_->body_changed(*this);
}

Vec3 Rigidbody::velocity() const {
    return world_ ? world_->body_velocity(*this) : velocity_;
}

void Rigidbody::set_velocity(Vec3 velocity) {
    // For a kinematic body this value itself drives the motion: each substep integrates the pose
    // from it.
    velocity_ = velocity;
    if (world_) world_->set_body_velocity(*this);
}

Vec3 Rigidbody::angular_velocity() const {
    return world_ ? world_->body_angular_velocity(*this) : angular_velocity_;
}

void Rigidbody::set_angular_velocity(Vec3 angular_velocity) {
    angular_velocity_ = angular_velocity;
    if (world_) world_->set_body_angular_velocity(*this);
}

void Rigidbody::set_use_gravity(bool use_gravity) {
    if (use_gravity_ == use_gravity) return;
    use_gravity_ = use_gravity;
    if (world_) world_->body_changed(*this);
}

void Rigidbody::set_is_kinematic(bool kinematic) {
    // Without this return, setting true again would wipe a velocity given to a body that is
    // already kinematic.
    if (is_kinematic_ == kinematic) return;
    is_kinematic_ = kinematic;
    // A kinematic body moves by its own velocity: it must not fly off with what the
    // dynamic body had when it was switched.
    if (kinematic) {
        // The zeros survive the rebuild, since take_out() doesn't read velocities back from Bullet
        // once is_kinematic_ is set.
        velocity_ = Vec3::zero();
        angular_velocity_ = Vec3::zero();
    }
    if (world_) world_->body_changed(*this);
}

void Rigidbody::set_drag(float drag) {
    // The rebuild turns this into Bullet damping of 1 - e^(-drag): a drag of 1 gives about 0.632,
    // leaving 37% of the speed after a second.
    drag_ = drag;
    if (world_) world_->body_changed(*this);
}

void Rigidbody::set_angular_drag(float angular_drag) {
    angular_drag_ = angular_drag;
    if (world_) world_->body_changed(*this);
}

bool Rigidbody::is_sleeping() const {
    return world_ && world_->body_sleeping(*this);
}

void Rigidbody::wake_up() {
    if (world_) world_->wake_body(*this);
}

}  // namespace eng
