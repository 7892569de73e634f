#pragma once

#include "engine/physics/Collider.h"

namespace eng {

// A sphere; its world radius is `radius` times the largest axis of the node's scale.
class SphereCollider : public Collider {
  public:
    explicit SphereCollider(float radius = 0.5f) : radius_(radius) {}

    float radius() const { return radius_; }
    void set_radius(float radius);

    ShapeDesc world_shape(Vec3 lossy_scale) const override;

  private:
    float radius_;
};

}  // namespace eng
