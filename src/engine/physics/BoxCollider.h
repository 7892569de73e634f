#pragma once

#include "engine/physics/Collider.h"

namespace eng {

// An axis-aligned box in the node's frame; `size` is the full edge length per axis before
// the node's scale.
class BoxCollider : public Collider {
  public:
    explicit BoxCollider(Vec3 size = Vec3::one()) : size_(size) {}

    Vec3 size() const { return size_; }
    void set_size(Vec3 size);

    ShapeDesc world_shape(Vec3 lossy_scale) const override;

  private:
    Vec3 size_;
};

}  // namespace eng
