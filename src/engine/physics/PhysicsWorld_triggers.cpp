/*
 * Turns the contacts Bullet found in a substep into one call per newly overlapping trigger and
 * body. The pairs touching now are gathered in `current`, compared with `overlaps` from the
 * substep before, and the difference is reported to the components on both nodes. A pair that
 * stays in contact is therefore reported once, and one that parts and meets again is reported
 * again.
 */
#include <algorithm>
#include <iterator>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"

// Trigger entries: which trigger a body has newly entered after a substep, and the calls
// that tell both sides.

namespace eng {

// Takes the address of either kind of state, so it serves triggers and bodies alike. Erasing keeps
// the remaining pairs in order, which the set difference in detect_triggers() relies on.
void PhysicsWorld::Impl::purge_overlaps(const void* state) {
    std::erase_if(overlaps, [&](const TriggerPair& p) {
        return static_cast<const void*>(p.trigger) == state ||
               static_cast<const void*>(p.body) == state;
    });
}

void PhysicsWorld::Impl::detect_triggers() {
    // The user index must be checked before the cast, because a body's user pointer holds a
    // BodyState instead.
    auto trigger_of = [](const btCollisionObject* o) -> ColliderState* {
        if (o->getUserIndex() != kObjectCollider) return nullptr;
        if (!(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE)) return nullptr;
        return static_cast<ColliderState*>(o->getUserPointer());
    };
    current.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody1();
        ColliderState* trigger = trigger_of(m->getBody0());
        // Bullet may list the trigger on either side of the manifold.
        if (!trigger) {
            trigger = trigger_of(m->getBody1());
            other = m->getBody0();
        }
        if (!trigger || other->getUserIndex() != kObjectBody) continue;
        auto* body = static_cast<BodyState*>(other->getUserPointer());
        if (body == trigger->owner) continue;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            // A manifold can exist while the shapes are still apart; only a negative distance
            // means they overlap.
            if (m->getContactPoint(j).getDistance() < 0) {
                current.push_back({trigger, body});
                break;
            }
        }
    }
    std::sort(current.begin(), current.end());
    current.erase(std::unique(current.begin(), current.end()), current.end());
    std::vector<TriggerPair> entered;
    // Both ranges must be sorted. With overlaps {A, B} and current {B, C}, only C is entered and A
    // is dropped without a call.
    std::set_difference(current.begin(), current.end(), overlaps.begin(), overlaps.end(),
                        std::back_inserter(entered));
    overlaps.swap(current);

    for (const TriggerPair& e : entered) {
        // An earlier handler may have removed either side. The flags are read from the states
        // themselves, so these must stay allocated until the loop ends.
        if (!e.trigger->alive || !e.body->alive) continue;
        Node& trigger_node = e.trigger->collider->node();
        Node& body_node = e.body->rb->node();
        notify(trigger_node, body_node);
        if (e.trigger->alive && e.body->alive) notify(body_node, trigger_node);
        // Handlers move things (a flap turns): pick that up before the next substep.
        need_sync = true;
    }
}

void PhysicsWorld::Impl::notify(Node& node, Node& other) {
    // Handlers may add components to the node, so the loop runs over a copy of the pointers;
    // components added meanwhile miss this call.
    std::vector<Component*> targets;
    targets.reserve(node.components().size());
    for (const auto& c : node.components()) targets.push_back(c.get());
    for (Component* c : targets) {
        if (!c->is_active_and_enabled()) continue;
        engine.guarded("on_trigger_enter", [&] { c->on_trigger_enter(other); });
    }
}

}  // namespace eng
