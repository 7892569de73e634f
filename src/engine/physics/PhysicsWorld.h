#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/math/Vec3.h"

namespace eng {

class Collider;
class Engine;
class Rigidbody;

// The rigid-body world (Bullet underneath). It steps at a fixed substep from the game
// time of each frame, so a time scale of 0 stops it. Before the steps of a frame it picks
// up new, changed and removed colliders and bodies and every node moved by code; after
// each substep it writes the body poses back to their nodes and sends trigger entries.
class PhysicsWorld : public Subsystem {
  public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity() const { return gravity_; }
    void set_gravity(Vec3 gravity);

    // Seconds per substep; Time::kFixedStep unless a test wants it finer.
    float fixed_step() const { return fixed_step_; }
    void set_fixed_step(float seconds);
    // A frame never runs more substeps than this; a longer stall is dropped rather than
    // caught up, so a slow frame cannot snowball.
    static constexpr int kMaxSubstepsPerFrame = 60;

    // Game time of one frame, already scaled: runs the substeps it adds up to.
    void advance(float scaled_delta) override;
    // Exactly one substep, with the same bookkeeping as advance().
    void step();
    long step_count() const { return step_count_; }

    struct Stats {
        size_t bodies = 0;            // rigid bodies in the world
        size_t static_colliders = 0;  // colliders without a body (triggers included)
        size_t shared_shapes = 0;     // distinct physics shapes in use
    };
    Stats stats() const;

    // Called by the components.
    void add_collider(Collider& collider);
    void remove_collider(Collider& collider);
    void collider_changed(Collider& collider);
    void add_body(Rigidbody& body);
    void remove_body(Rigidbody& body);
    void body_changed(Rigidbody& body);
    void set_body_velocity(Rigidbody& body);
    void set_body_angular_velocity(Rigidbody& body);
    bool body_sleeping(const Rigidbody& body) const;
    void wake_body(Rigidbody& body);
    Vec3 body_velocity(const Rigidbody& body) const;
    Vec3 body_angular_velocity(const Rigidbody& body) const;
    Rigidbody* attached_body(const Collider& collider) const;

    struct Impl;

  private:
    void free_removed();

    Engine& engine_;
    std::unique_ptr<Impl> impl_;
    Vec3 gravity_{0.0f, -9.81f, 0.0f};
    float fixed_step_ = Time::kFixedStep;
    double accumulator_ = 0.0;
    long step_count_ = 0;
};

}  // namespace eng
