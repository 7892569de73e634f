#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace eng {

class PhysicsWorld;
struct BodyState;

// A moving body made of the colliders on its node and its descendants (those without a
// nearer body of their own). After each physics step the node takes the body's pose;
// moving the node by code teleports the body there at the next step.
//
// A kinematic body is not pushed by anything: it moves by its own velocity (set it every
// frame, or once) and follows its node when code moves it, and pushes dynamic bodies it
// touches. Its velocity is what contacts see, so a rising kinematic box lifts a ball.
class Rigidbody : public Component {
  public:
    explicit Rigidbody(float mass = 1.0f) : mass_(mass) {}
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void set_mass(float mass);

    // Units per second.
    Vec3 velocity() const;
    void set_velocity(Vec3 velocity);
    // Radians per second about the world axes.
    Vec3 angular_velocity() const;
    void set_angular_velocity(Vec3 angular_velocity);

    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool use_gravity);
    bool is_kinematic() const { return is_kinematic_; }
    void set_is_kinematic(bool kinematic);

    // Exponential slow-down rates per second (0: none).
    float drag() const { return drag_; }
    void set_drag(float drag);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float angular_drag);

    // A body that stayed (almost) still for a while sleeps until something touches it,
    // its velocity is set or its node is moved.
    bool is_sleeping() const;
    void wake_up();

    void on_enable() override;
    void on_disable() override;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    BodyState* state_ = nullptr;
    float mass_;
    Vec3 velocity_;
    Vec3 angular_velocity_;
    bool use_gravity_ = true;
    bool is_kinematic_ = false;
    float drag_ = 0.0f;
    float angular_drag_ = 0.05f;
};

}  // namespace eng
