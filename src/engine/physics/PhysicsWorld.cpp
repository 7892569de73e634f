#include "engine/physics/PhysicsWorld.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"

// The world's own calls and the components' calls; placing things in Bullet and keeping
// them in step is in PhysicsWorld_sync.cpp, trigger entries in PhysicsWorld_triggers.cpp.

namespace eng {
namespace {

// Bullet writes into whatever its allocator returns; out of memory that is a null pointer
// and a crash. Failing the way operator new does lets the caller refuse the course instead.
void* bullet_alloc(size_t size) {
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}
void bullet_free(void* p) {
    std::free(p);
}
// Before main, so that no Bullet block is ever taken from the default allocator.
[[maybe_unused]] const bool kBulletAllocatorSet = [] {
    btAlignedAllocSetCustom(bullet_alloc, bullet_free);
    return true;
}();

// Room in the retirement list for everything alive, taken when something is added (which
// may fail) so that removing it, from a destructor, never has to allocate.
// Called before the new one is counted in, so that a failure leaves nothing half added.
template <class State>
void reserve_retirement(std::vector<State*>& live, std::vector<std::unique_ptr<State>>& dead) {
    const size_t needed = live.size() + dead.size() + 1;
    if (dead.capacity() < needed) dead.reserve(2 * needed);
    if (live.capacity() < live.size() + 1) live.reserve(2 * (live.size() + 1));
}

template <class T>
void swap_remove(std::vector<T*>& v, T* item, size_t T::*index) {
    const size_t i = item->*index;
    if (i >= v.size() || v[i] != item) return;
    v[i] = v.back();
    v[i]->*index = i;
    v.pop_back();
    item->*index = kNoIndex;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Impl: bookkeeping

PhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
    // Static pieces do not move unless code moves them, and then their box is refreshed
    // right there; recomputing thousands of rail boxes every substep is wasted work.
    world.setForceUpdateAllAabbs(false);
    btContactSolverInfo& info = world.getSolverInfo();
    info.m_splitImpulse = true;
    info.m_splitImpulsePenetrationThreshold = 0;
}

PhysicsWorld::Impl::~Impl() = default;

void PhysicsWorld::Impl::mark_dirty(ColliderState* s) {
    if (s->dirty_index != kNoIndex) return;
    s->dirty_index = dirty_colliders.size();
    dirty_colliders.push_back(s);
}

void PhysicsWorld::Impl::mark_dirty(BodyState* b) {
    if (b->dirty_index != kNoIndex) return;
    b->dirty_index = dirty_bodies.size();
    dirty_bodies.push_back(b);
}

void PhysicsWorld::Impl::unmark_dirty(ColliderState* s) {
    swap_remove(dirty_colliders, s, &ColliderState::dirty_index);
}

void PhysicsWorld::Impl::unmark_dirty(BodyState* b) {
    swap_remove(dirty_bodies, b, &BodyState::dirty_index);
}

template <class State>
void PhysicsWorld::Impl::retire(State* s, std::vector<State*>& live,
                                std::vector<std::unique_ptr<State>>& dead) {
    unmark_dirty(s);
    swap_remove(live, s, &State::index);
    purge_overlaps(s);
    s->alive = false;
    dead.emplace_back(s);
}

// ---------------------------------------------------------------------------------------
// PhysicsWorld

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), impl_(std::make_unique<Impl>(engine)) {
    impl_->world.setGravity(to_bt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    Impl& m = *impl_;
    for (ColliderState* s : m.colliders) {
        if (s->object_in_world) m.world.removeCollisionObject(s->object.get());
        s->collider->world_ = nullptr;
        s->collider->state_ = nullptr;
        m.shapes.release(s->shape);
        delete s;
    }
    for (BodyState* b : m.bodies) {
        if (b->in_world) m.world.removeRigidBody(b->body.get());
        b->rb->world_ = nullptr;
        b->rb->state_ = nullptr;
        delete b;
    }
    m.colliders.clear();
    m.bodies.clear();
}

void PhysicsWorld::set_gravity(Vec3 gravity) {
    gravity_ = gravity;
    impl_->world.setGravity(to_bt(gravity));
    for (BodyState* b : impl_->bodies) {
        if (b->body) impl_->apply_gravity(b, gravity);
    }
}

void PhysicsWorld::set_fixed_step(float seconds) {
    if (seconds > 0.0f) fixed_step_ = seconds;
}

void PhysicsWorld::advance(float scaled_delta) {
    if (scaled_delta > 0.0f) accumulator_ += scaled_delta;
    int steps = 0;
    // The tolerance keeps a 1/60 s frame at exactly four 1/240 s substeps.
    const double step = fixed_step_;
    while (accumulator_ >= step * (1.0 - 1e-6) && steps < kMaxSubstepsPerFrame) {
        accumulator_ -= step;
        ++steps;
    }
    if (steps == kMaxSubstepsPerFrame) accumulator_ = 0.0;
    if (accumulator_ < 0.0) accumulator_ = 0.0;

    impl_->sync(gravity_);
    for (int i = 0; i < steps; ++i) {
        impl_->substep(fixed_step_, gravity_);
        ++step_count_;
    }
    free_removed();
}

void PhysicsWorld::step() {
    impl_->sync(gravity_);
    impl_->substep(fixed_step_, gravity_);
    ++step_count_;
    free_removed();
}

void PhysicsWorld::free_removed() {
    Impl& m = *impl_;
    for (auto& s : m.dead_colliders) {
        if (m.spare_colliders.size() >= Impl::kMaxSpareColliders) break;
        m.spare_colliders.push_back(std::move(s));
    }
    m.dead_colliders.clear();
    m.dead_bodies.clear();
}

PhysicsWorld::Stats PhysicsWorld::stats() const {
    return Stats{impl_->bodies.size(), impl_->static_objects, impl_->shapes.in_use()};
}

// ---------------------------------------------------------------------------------------
// Calls from the components

void PhysicsWorld::add_collider(Collider& collider) {
    if (collider.state_) return;
    Impl& m = *impl_;
    reserve_retirement(m.colliders, m.dead_colliders);
    ColliderState* s;
    if (!m.spare_colliders.empty()) {
        // Keeps the collision object; place() sets everything of it that matters.
        s = m.spare_colliders.back().release();
        m.spare_colliders.pop_back();
        std::unique_ptr<btCollisionObject> object = std::move(s->object);
        *s = ColliderState{};
        s->object = std::move(object);
    } else {
        s = new ColliderState;
    }
    s->collider = &collider;
    s->index = impl_->colliders.size();
    impl_->colliders.push_back(s);
    collider.state_ = s;
    impl_->mark_dirty(s);
}

void PhysicsWorld::remove_collider(Collider& collider) {
    ColliderState* s = collider.state_;
    if (!s) return;
    Impl& m = *impl_;
    m.detach(s);
    m.shapes.release(s->shape);
    s->shape = nullptr;
    collider.state_ = nullptr;
    m.retire(s, m.colliders, m.dead_colliders);
}

void PhysicsWorld::collider_changed(Collider& collider) {
    if (collider.state_) impl_->mark_dirty(collider.state_);
}

void PhysicsWorld::add_body(Rigidbody& body) {
    if (body.state_) return;
    reserve_retirement(impl_->bodies, impl_->dead_bodies);
    auto* b = new BodyState;
    b->rb = &body;
    b->index = impl_->bodies.size();
    impl_->bodies.push_back(b);
    body.state_ = b;
    impl_->mark_dirty(b);
    // Colliders below may have been static or part of a body further up until now.
    std::vector<Collider*> below;
    body.node().get_components_in_children(below);
    for (Collider* c : below) {
        if (c->state_) impl_->mark_dirty(c->state_);
    }
}

void PhysicsWorld::remove_body(Rigidbody& body) {
    BodyState* b = body.state_;
    if (!b) return;
    Impl& m = *impl_;
    m.take_out(b);
    for (std::vector<ColliderState*>* held : {&b->parts, &b->followers}) {
        for (ColliderState* c : *held) {
            c->owner = nullptr;
            m.mark_dirty(c);
        }
        held->clear();
    }
    body.state_ = nullptr;
    m.retire(b, m.bodies, m.dead_bodies);
}

void PhysicsWorld::body_changed(Rigidbody& body) {
    if (body.state_) impl_->mark_dirty(body.state_);
}

void PhysicsWorld::set_body_velocity(Rigidbody& body) {
    BodyState* b = body.state_;
    if (!b || !b->in_world || body.is_kinematic_) return;
    b->body->setLinearVelocity(to_bt(body.velocity_));
    b->body->activate(true);
}

void PhysicsWorld::set_body_angular_velocity(Rigidbody& body) {
    BodyState* b = body.state_;
    if (!b || !b->in_world || body.is_kinematic_) return;
    b->body->setAngularVelocity(to_bt(body.angular_velocity_));
    b->body->activate(true);
}

bool PhysicsWorld::body_sleeping(const Rigidbody& body) const {
    const BodyState* b = body.state_;
    return b && b->in_world && !body.is_kinematic_ && !b->body->isActive();
}

void PhysicsWorld::wake_body(Rigidbody& body) {
    BodyState* b = body.state_;
    if (b && b->in_world) b->body->activate(true);
}

Vec3 PhysicsWorld::body_velocity(const Rigidbody& body) const {
    const BodyState* b = body.state_;
    if (!b || !b->in_world || body.is_kinematic_) return body.velocity_;
    return from_bt(b->body->getLinearVelocity());
}

Vec3 PhysicsWorld::body_angular_velocity(const Rigidbody& body) const {
    const BodyState* b = body.state_;
    if (!b || !b->in_world || body.is_kinematic_) return body.angular_velocity_;
    return from_bt(b->body->getAngularVelocity());
}

Rigidbody* PhysicsWorld::attached_body(const Collider& collider) const {
    const ColliderState* s = collider.state_;
    return s && s->owner ? s->owner->rb : nullptr;
}

}  // namespace eng
