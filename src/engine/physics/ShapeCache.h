#pragma once

// Shared Bullet shapes, for the physics .cpp files only.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/physics/Collider.h"

namespace eng {

// One Bullet shape per distinct world shape. A course has thousands of rail pieces but
// only a few different lengths and radii, so a rebuild mostly reuses shapes it already has.
// Sizes are snapped to a micrometre grid before they are compared.
class ShapeCache {
  public:
    ShapeCache() = default;
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    // A shape for `desc`, counted as one more user.
    btCollisionShape* acquire(const ShapeDesc& desc);
    // One user fewer; unused shapes are kept for the next rebuild up to a limit.
    void release(btCollisionShape* shape);
    // Distinct shapes that have at least one user.
    size_t in_use() const { return in_use_; }

    static constexpr size_t kMaxUnused = 2048;

  private:
    struct Key {
        int kind;
        int axis;
        int64_t a, b, c;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::unique_ptr<btCollisionShape> shape;
        int users = 0;
    };
    void purge_unused();

    std::unordered_map<Key, Entry, KeyHash> entries_;
    size_t in_use_ = 0;
    size_t unused_ = 0;
};

}  // namespace eng
