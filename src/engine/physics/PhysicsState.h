#pragma once

// The physics world's bookkeeping for each collider and body; for the physics .cpp files.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeCache.h"

namespace eng {

class Engine;
class Node;
class Rigidbody;
struct BodyState;

constexpr size_t kNoIndex = static_cast<size_t>(-1);

// What the user pointer of a Bullet collision object points at.
enum ObjectKind : int { kObjectBody = 1, kObjectCollider = 2 };

struct ColliderState {
    Collider* collider = nullptr;
    bool alive = true;
    // Solid part of this body, or (for a trigger) the body it rides on.
    BodyState* owner = nullptr;
    // Own object in the world: static colliders and triggers.
    std::unique_ptr<btCollisionObject> object;
    bool object_in_world = false;
    btCollisionShape* shape = nullptr;  // from the shape cache
    ShapeDesc desc;
    uint64_t stamp = 0;             // transform stamp of the node chain (up to the owner for parts)
    size_t index = kNoIndex;        // in Impl::colliders
    size_t dirty_index = kNoIndex;  // in Impl::dirty_colliders
};

struct BodyState {
    Rigidbody* rb = nullptr;
    bool alive = true;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    bool in_world = false;
    std::vector<ColliderState*> parts;      // solid colliders making up the shape
    std::vector<ColliderState*> followers;  // triggers riding on the body
    uint64_t stamp = 0;
    size_t index = kNoIndex;
    size_t dirty_index = kNoIndex;
};

struct TriggerPair {
    ColliderState* trigger;
    BodyState* body;
    auto operator<=>(const TriggerPair&) const = default;
};

struct PhysicsWorld::Impl {
    explicit Impl(Engine& engine);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Bookkeeping, in PhysicsWorld.cpp; placing and stepping in PhysicsWorld_sync.cpp;
    // purge_overlaps, detect_triggers and notify in PhysicsWorld_triggers.cpp.
    void mark_dirty(ColliderState* s);
    void mark_dirty(BodyState* b);
    void unmark_dirty(ColliderState* s);
    void unmark_dirty(BodyState* b);
    // Takes a removed state out of every list; it stays readable in `dead` until the end
    // of the step.
    template <class State>
    void retire(State* s, std::vector<State*>& live, std::vector<std::unique_ptr<State>>& dead);
    void purge_overlaps(const void* state);
    BodyState* find_owner(Node& node) const;
    void detach(ColliderState* s);
    void place(ColliderState* s);
    // Removes the Bullet body from the world, keeping its velocities on the Rigidbody.
    void take_out(BodyState* b);
    void rebuild(BodyState* b, Vec3 gravity);
    void teleport(BodyState* b);
    void move_followers(BodyState* b);
    void apply_gravity(BodyState* b, Vec3 gravity);
    // Picks up moves by code and every pending change.
    void sync(Vec3 gravity);
    // One Bullet step with kinematic moves before and write-back and triggers after.
    void substep(float dt, Vec3 gravity);
    void detect_triggers();
    void notify(Node& node, Node& other);

    Engine& engine;

    // Bullet's default pools hold 4096 contact manifolds and pair algorithms (4 MB, all of
    // it touched at start); a course with nine balls uses a few dozen, and Bullet allocates
    // beyond the pool when one runs out.
    static btDefaultCollisionConstructionInfo small_pools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 512;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
        return info;
    }
    btDefaultCollisionConfiguration config{small_pools()};
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    ShapeCache shapes;
    btEmptyShape empty_shape;

    std::vector<ColliderState*> colliders;
    std::vector<BodyState*> bodies;
    std::vector<ColliderState*> dirty_colliders;
    std::vector<BodyState*> dirty_bodies;
    // Removed states stay readable until the end of the step, so that a trigger callback
    // that destroys a node cannot leave later events pointing at freed memory.
    std::vector<std::unique_ptr<ColliderState>> dead_colliders;
    std::vector<std::unique_ptr<BodyState>> dead_bodies;
    // Freed collider states with their collision objects, ready for the next rebuild.
    std::vector<std::unique_ptr<ColliderState>> spare_colliders;
    static constexpr size_t kMaxSpareColliders = 4096;
    std::vector<TriggerPair> overlaps;  // as of the last substep, sorted
    std::vector<TriggerPair> current;   // scratch
    size_t static_objects = 0;
    bool need_sync = true;
};

// Changes with any local transform on the chain from `node` up to (not including) `stop`,
// and with the chain itself. Built from the top down: stamp(node) = step(stamp(parent)).
constexpr uint64_t kStampSeed = 1469598103934665603ull;
uint64_t stamp_step(uint64_t parent_stamp, const Node& node);
uint64_t transform_stamp(const Node& node, const Node* stop);

}  // namespace eng
