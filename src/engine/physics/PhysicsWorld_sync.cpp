#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"

// Placing colliders and bodies in the Bullet world, keeping them in step with their nodes,
// and the substep itself.

namespace eng {
namespace {

// Who meets whom in the broadphase. Static pieces never pair with each other (a course
// has thousands of touching rail pieces), kinematic bodies only meet what they can push
// and triggers only meet bodies.
constexpr int kGroupDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
constexpr int kGroupKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kGroupTrigger = btBroadphaseProxy::SensorTrigger;
constexpr int kMaskDynamic = btBroadphaseProxy::AllFilter;
constexpr int kMaskStatic = kGroupDynamic;
constexpr int kMaskKinematic = kGroupDynamic | kGroupTrigger;
constexpr int kMaskTrigger = kGroupDynamic | kGroupKinematic;

// Bullet's default sleeping thresholds (0.8 units/s) would freeze a slow ball on a
// shallow rail; these only catch balls that have really stopped.
constexpr btScalar kSleepLinear = 0.02;
constexpr btScalar kSleepAngular = 0.05;

// Bullet also solves contacts that are still a little apart, each along its own normal.
// Where two rail capsules meet, the next piece's rounded cap then reads as a bump ahead
// of the ball and kicks it up. Solving only touching contacts keeps the joint smooth.
constexpr btScalar kStaticContactThreshold = 0;

// Bullet damps by v *= (1 - d)^dt; this d makes it v *= e^(-drag dt).
btScalar damping_from_drag(float drag) {
    return drag <= 0.0f ? 0 : static_cast<btScalar>(1.0 - std::exp(-static_cast<double>(drag)));
}

btTransform collider_pose(const Collider& c) {
    const Node& n = c.node();
    const Vec3 center = c.center();
    const Vec3 p = center == Vec3::zero() ? n.position() : n.transform_point(center);
    return to_bt(p, n.rotation());
}

btTransform node_pose(const Node& n) {
    return to_bt(n.position(), n.rotation());
}

bool is_zero(Vec3 v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// Bullet's broadphase tree takes new leaves without rebalancing: rail pieces arriving in
// track order, each next to the last, would grow a chain as deep as the course is long and
// make every insert, removal and query walk it. In shuffled order the tree stays shallow.
// The shuffle is seeded the same every time, so runs stay reproducible.
void shuffle(std::vector<ColliderState*>& v) {
    uint32_t state = 0x2545f491u;
    for (size_t i = v.size(); i > 1; --i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        std::swap(v[i - 1], v[state % i]);
    }
}

template <class T>
void erase_value(std::vector<T*>& v, const T* value) {
    v.erase(std::remove(v.begin(), v.end(), value), v.end());
}

}  // namespace

uint64_t stamp_step(uint64_t parent_stamp, const Node& node) {
    uint64_t h = (parent_stamp ^ node.transform_version()) * 1099511628211ull;
    return (h ^ reinterpret_cast<uintptr_t>(&node)) * 1099511628211ull;
}

uint64_t transform_stamp(const Node& node, const Node* stop) {
    if (&node == stop) return kStampSeed;
    const Node* parent = node.parent();
    return stamp_step(parent && parent != stop ? transform_stamp(*parent, stop) : kStampSeed, node);
}

BodyState* PhysicsWorld::Impl::find_owner(Node& node) const {
    for (Node* n = &node; n; n = n->parent()) {
        for (const auto& c : n->components()) {
            auto* rb = dynamic_cast<Rigidbody*>(c.get());
            if (rb && rb->state_ && rb->state_->alive) return rb->state_;
        }
    }
    return nullptr;
}

void PhysicsWorld::Impl::detach(ColliderState* s) {
    if (s->object_in_world) {
        world.removeCollisionObject(s->object.get());
        s->object_in_world = false;
        --static_objects;
    }
    if (BodyState* owner = s->owner) {
        s->owner = nullptr;
        const size_t parts = owner->parts.size();
        erase_value(owner->parts, s);
        erase_value(owner->followers, s);
        if (owner->parts.size() != parts) mark_dirty(owner);
    }
}

void PhysicsWorld::Impl::place(ColliderState* s) {
    Collider& c = *s->collider;
    Node& n = c.node();
    BodyState* owner = find_owner(n);
    const ShapeDesc desc = c.world_shape(n.lossy_scale());
    detach(s);
    btCollisionShape* shape = shapes.acquire(desc);
    shapes.release(s->shape);
    s->shape = shape;
    s->desc = desc;

    if (owner && !c.is_trigger()) {
        s->owner = owner;
        owner->parts.push_back(s);
        mark_dirty(owner);
        s->stamp = transform_stamp(n, &owner->rb->node());
        return;
    }

    if (!s->object) {
        s->object = std::make_unique<btCollisionObject>();
        s->object->setUserPointer(s);
        s->object->setUserIndex(kObjectCollider);
    }
    btCollisionObject* obj = s->object.get();
    obj->setCollisionShape(shape);
    obj->setWorldTransform(collider_pose(c));
    obj->setInterpolationWorldTransform(obj->getWorldTransform());
    obj->setFriction(c.friction());
    obj->setRestitution(c.restitution());
    int flags = c.is_trigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (owner) {
        // A trigger riding on a body follows it; it is placed again after every step.
        s->owner = owner;
        owner->followers.push_back(s);
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    }
    obj->setCollisionFlags(flags);
    obj->setContactProcessingThreshold(kStaticContactThreshold);
    obj->forceActivationState(owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    const bool trigger = c.is_trigger();
    world.addCollisionObject(obj, trigger ? kGroupTrigger : kGroupStatic,
                             trigger ? kMaskTrigger : kMaskStatic);
    s->object_in_world = true;
    ++static_objects;
    s->stamp = transform_stamp(n, nullptr);
}

void PhysicsWorld::Impl::apply_gravity(BodyState* b, Vec3 gravity) {
    const Rigidbody& rb = *b->rb;
    const bool on = rb.use_gravity_ && !rb.is_kinematic_;
    b->body->setGravity(on ? to_bt(gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::Impl::take_out(BodyState* b) {
    if (!b->in_world) return;
    Rigidbody& rb = *b->rb;
    // A body Bullet still moves kinematically has no velocity of its own to carry over.
    if (!rb.is_kinematic_ &&
        !(b->body->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT)) {
        rb.velocity_ = from_bt(b->body->getLinearVelocity());
        rb.angular_velocity_ = from_bt(b->body->getAngularVelocity());
    }
    world.removeRigidBody(b->body.get());
    b->in_world = false;
}

void PhysicsWorld::Impl::rebuild(BodyState* b, Vec3 gravity) {
    Rigidbody& rb = *b->rb;
    Node& n = rb.node();
    take_out(b);

    // One collider centred on the body's own node is used as it is: a ball keeps the exact
    // inertia of a sphere. Anything else becomes a compound in the body's frame.
    std::unique_ptr<btCompoundShape> old_compound = std::move(b->compound);
    btCollisionShape* shape = &empty_shape;
    const btTransform pose = node_pose(n);
    if (b->parts.size() == 1 && &b->parts[0]->collider->node() == &n &&
        b->parts[0]->collider->center() == Vec3::zero()) {
        shape = b->parts[0]->shape;
    } else if (!b->parts.empty()) {
        b->compound = std::make_unique<btCompoundShape>(b->parts.size() > 8);
        const btTransform inverse = pose.inverse();
        for (ColliderState* p : b->parts) {
            b->compound->addChildShape(inverse * collider_pose(*p->collider), p->shape);
            p->stamp = transform_stamp(p->collider->node(), &n);
        }
        shape = b->compound.get();
    }

    const btScalar mass = rb.is_kinematic_ ? 0 : std::max<btScalar>(rb.mass_, 1e-6);
    btVector3 inertia(0, 0, 0);
    if (!rb.is_kinematic_) {
        if (shape == &empty_shape) {
            inertia = btVector3(1, 1, 1) * (mass * 0.1);
        } else {
            shape->calculateLocalInertia(mass, inertia);
        }
    }
    if (!b->body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform = pose;
        b->body = std::make_unique<btRigidBody>(info);
        b->body->setUserPointer(b);
        b->body->setUserIndex(kObjectBody);
    } else {
        b->body->setCollisionShape(shape);
        b->body->setMassProps(mass, inertia);
        b->body->updateInertiaTensor();
        b->body->setWorldTransform(pose);
        b->body->setInterpolationWorldTransform(pose);
    }
    old_compound.reset();

    btRigidBody* body = b->body.get();
    const Collider* first = b->parts.empty() ? nullptr : b->parts[0]->collider;
    body->setFriction(first ? first->friction() : 0.6f);
    body->setRestitution(first ? first->restitution() : 0.0f);
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (rb.is_kinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body->setCollisionFlags(flags);
    body->setDamping(damping_from_drag(rb.drag_), damping_from_drag(rb.angular_drag_));
    body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    apply_gravity(b, gravity);
    world.addRigidBody(body, rb.is_kinematic_ ? kGroupKinematic : kGroupDynamic,
                       rb.is_kinematic_ ? kMaskKinematic : kMaskDynamic);
    b->in_world = true;
    if (rb.is_kinematic_) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body->setLinearVelocity(to_bt(rb.velocity_));
        body->setAngularVelocity(to_bt(rb.angular_velocity_));
        body->forceActivationState(ACTIVE_TAG);
        body->activate(true);
    }
    b->stamp = transform_stamp(n, nullptr);
}

void PhysicsWorld::Impl::teleport(BodyState* b) {
    Node& n = b->rb->node();
    btRigidBody* body = b->body.get();
    const btTransform pose = node_pose(n);
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    body->activate(true);
    world.updateSingleAabb(body);
    b->stamp = transform_stamp(n, nullptr);
    // A scale change of the body's node changes its own colliders.
    for (ColliderState* p : b->parts) {
        if (p->collider->world_shape(p->collider->node().lossy_scale()) != p->desc) mark_dirty(p);
    }
    move_followers(b);
}

void PhysicsWorld::Impl::move_followers(BodyState* b) {
    for (ColliderState* f : b->followers) {
        if (!f->object_in_world) continue;
        f->object->setWorldTransform(collider_pose(*f->collider));
        world.updateSingleAabb(f->object.get());
    }
}

void PhysicsWorld::Impl::sync(Vec3 gravity) {
    for (BodyState* b : bodies) {
        if (b->in_world && transform_stamp(b->rb->node(), nullptr) != b->stamp) teleport(b);
    }
    // Static pieces mostly share their parent (a rail, the course): its part of the stamp
    // is worked out once per run of siblings.
    const Node* last_parent = nullptr;
    uint64_t parent_stamp = kStampSeed;
    for (ColliderState* s : colliders) {
        Node& n = s->collider->node();
        if (s->owner && !s->object_in_world) {
            const uint64_t st = transform_stamp(n, &s->owner->rb->node());
            if (st != s->stamp) mark_dirty(s->owner);
        } else if (!s->owner && s->object_in_world) {
            const Node* parent = n.parent();
            if (parent != last_parent) {
                last_parent = parent;
                parent_stamp = parent ? transform_stamp(*parent, nullptr) : kStampSeed;
            }
            const uint64_t st = stamp_step(parent_stamp, n);
            if (st == s->stamp || s->dirty_index != kNoIndex) continue;
            if (s->collider->world_shape(n.lossy_scale()) != s->desc) {
                mark_dirty(s);
                continue;
            }
            s->object->setWorldTransform(collider_pose(*s->collider));
            world.updateSingleAabb(s->object.get());
            s->stamp = st;
        }
    }

    // Placing colliders can dirty bodies, never the other way round.
    std::vector<ColliderState*> todo;
    todo.swap(dirty_colliders);
    for (ColliderState* s : todo) s->dirty_index = kNoIndex;
    shuffle(todo);
    for (ColliderState* s : todo) place(s);
    std::vector<BodyState*> rebuilt;
    rebuilt.swap(dirty_bodies);
    for (BodyState* b : rebuilt) b->dirty_index = kNoIndex;
    for (BodyState* b : rebuilt) {
        rebuild(b, gravity);
        move_followers(b);
    }
    need_sync = false;
}

void PhysicsWorld::Impl::substep(float dt, Vec3 gravity) {
    if (need_sync) sync(gravity);

    for (BodyState* b : bodies) {
        const Rigidbody& rb = *b->rb;
        if (!b->in_world || !rb.is_kinematic_) continue;
        if (is_zero(rb.velocity_) && is_zero(rb.angular_velocity_)) continue;
        // Bullet derives a kinematic body's contact velocity from where it was (the
        // interpolation pose) to where it is now.
        btTransform next;
        btTransformUtil::integrateTransform(b->body->getWorldTransform(), to_bt(rb.velocity_),
                                            to_bt(rb.angular_velocity_), dt, next);
        b->body->setWorldTransform(next);
    }

    world.stepSimulation(dt, 0, dt);

    for (BodyState* b : bodies) {
        if (!b->in_world) continue;
        const Rigidbody& rb = *b->rb;
        const bool moved = rb.is_kinematic_
                               ? !(is_zero(rb.velocity_) && is_zero(rb.angular_velocity_))
                               : b->body->isActive();
        if (!moved) continue;
        const btTransform& t = b->body->getWorldTransform();
        Node& n = b->rb->node();
        n.set_position_and_rotation(from_bt(t.getOrigin()), from_bt(t.getRotation()));
        b->stamp = transform_stamp(n, nullptr);
        move_followers(b);
    }

    detect_triggers();
}

}  // namespace eng
