/*
 * Hands out reference-counted Bullet shapes, looked up by kind, axis and sizes rounded to whole
 * grid steps. Each shape's user pointer leads back to its cache entry, so a release needs no key.
 * Entries without users stay for reuse until there are too many, and then all of them go at once.
 */
#include "engine/physics/ShapeCache.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Sizes this close (world units) share a shape.
constexpr double kGrid = 1e-6;
// Below this (world units) a shape would make Bullet divide by (nearly) zero.
constexpr float kMinSize = 1e-4f;

// Zero and negative sizes are raised to the minimum first, so they become 100 steps; 0.5 becomes
// 500000.
int64_t snap(float v) {
    return static_cast<int64_t>(std::llround(std::max(v, kMinSize) / kGrid));
}
btScalar unsnap(int64_t v) {
    return static_cast<btScalar>(static_cast<double>(v) * kGrid);
}

std::unique_ptr<btCollisionShape> make_shape(int kind, int axis, btScalar a, btScalar b,
                                             btScalar c) {
    switch (static_cast<ShapeDesc::Kind>(kind)) {
        case ShapeDesc::Kind::Sphere:
            return std::make_unique<btSphereShape>(a);
        case ShapeDesc::Kind::Box: {
            // Bullet takes half extents here. A smallest half extent of 0.1 gives a margin of
            // 0.025; from 0.16 upwards the margin stays at 0.04.
            auto box = std::make_unique<btBoxShape>(btVector3(a, b, c));
            // Bullet rounds box corners by the margin; small boxes (flaps, thin plates) need
            // a smaller one to keep their shape. setMargin keeps the outer size.
            box->setMargin(std::min<btScalar>(0.04, 0.25 * std::min({a, b, c})));
            return box;
        }
        case ShapeDesc::Kind::Capsule: {
            // Bullet wants the length between the cap centres, while b is the full height: radius
            // 0.5 and height 2 leave 1.
            const btScalar straight = std::max<btScalar>(0, b - 2 * a);
            if (axis == static_cast<int>(Axis::X))
                return std::make_unique<btCapsuleShapeX>(a, straight);
            if (axis == static_cast<int>(Axis::Z))
                return std::make_unique<btCapsuleShapeZ>(a, straight);
            return std::make_unique<btCapsuleShape>(a, straight);
        }
    }
    return std::make_unique<btSphereShape>(a);
}

}  // namespace

size_t ShapeCache::KeyHash::operator()(const Key& k) const {
    uint64_t h = 1469598103934665603ull;
    for (const uint64_t v :
         {static_cast<uint64_t>(k.kind), static_cast<uint64_t>(k.axis), static_cast<uint64_t>(k.a),
          static_cast<uint64_t>(k.b), static_cast<uint64_t>(k.c)}) {
        h = (h ^ v) * 1099511628211ull;
    }
    return static_cast<size_t>(h);
}

btCollisionShape* ShapeCache::acquire(const ShapeDesc& desc) {
    // Fields a kind doesn't use stay 0, so spheres that differ only in size.y or axis still share
    // an entry.
    Key key{static_cast<int>(desc.kind), 0, snap(desc.size.x), 0, 0};
    switch (desc.kind) {
        case ShapeDesc::Kind::Sphere:
            break;
        case ShapeDesc::Kind::Box:
            key.b = snap(desc.size.y);
            key.c = snap(desc.size.z);
            break;
        case ShapeDesc::Kind::Capsule:
            key.axis = static_cast<int>(desc.axis);
            // A capsule is at least two radii high. Radius 0.5 with height 0.3 is stored as 500000
            // and 1000000, the same key as height 1.
            key.b = std::max(snap(desc.size.y), 2 * key.a);
            break;
    }
    Entry& e = entries_[key];
    if (!e.shape) {
        // Built from the snapped sizes, not the requested ones, so the shape doesn't depend on
        // which request came first.
        e.shape = make_shape(key.kind, key.axis, unsnap(key.a), unsnap(key.b), unsnap(key.c));
        // This address stays valid while the map grows, because rehashing an unordered_map doesn't
        // move its elements.
        e.shape->setUserPointer(&e);
    } else if (e.users == 0) {
        --unused_;
    }
    if (e.users++ == 0) ++in_use_;
    return e.shape.get();
}

void ShapeCache::release(btCollisionShape* shape) {
    if (!shape) return;
    auto* e = static_cast<Entry*>(shape->getUserPointer());
    if (--e->users == 0) {
        --in_use_;
        // The purge can free the very shape being released, so the caller must not use the pointer
        // afterwards.
        if (++unused_ > kMaxUnused) purge_unused();
    }
}

void ShapeCache::purge_unused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        it = it->second.users == 0 ? entries_.erase(it) : std::next(it);
    }
    unused_ = 0;
}

}  // namespace eng
