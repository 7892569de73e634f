#pragma once

#include "engine/physics/Collider.h"

namespace eng {

// A capsule along a local axis. `height` is the total length, caps included. The node's
// scale stretches the height by the scale along `direction` and the radius by the larger
// of the two other axes; the height never drops below the diameter.
//
// A rail piece is a capsule along z of radius 0.5 on a node scaled (0.04, 0.04, length / 2),
// radius 0.02 in the world. Give it the height 2 + 0.08 / length: its caps then centre on
// the joints and neighbouring pieces blend into one smooth tube. With height 2 the caps end
// at the joints and leave notches that catch a slow ball.
class CapsuleCollider : public Collider {
  public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f, Axis direction = Axis::Y)
        : radius_(radius), height_(height), direction_(direction) {}

    float radius() const { return radius_; }
    void set_radius(float radius);
    float height() const { return height_; }
    void set_height(float height);
    Axis direction() const { return direction_; }
    void set_direction(Axis direction);

    ShapeDesc world_shape(Vec3 lossy_scale) const override;

  private:
    float radius_;
    float height_;
    Axis direction_;
};

}  // namespace eng
