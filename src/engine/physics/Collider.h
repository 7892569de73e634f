#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

namespace eng {

class PhysicsWorld;
class Rigidbody;
struct ColliderState;

// Local axis of a capsule's straight part.
enum class Axis { X = 0, Y = 1, Z = 2 };

// A collider's shape in world units, after the node's lossy scale. Equal descriptions
// share one physics shape, which keeps course rebuilds cheap.
struct ShapeDesc {
    enum class Kind { Sphere, Box, Capsule };
    Kind kind = Kind::Sphere;
    // Sphere: x = radius. Box: half extents. Capsule: x = radius, y = total length
    // (caps included, at least 2 x radius).
    Vec3 size;
    Axis axis = Axis::Y;  // capsules only
    bool operator==(const ShapeDesc&) const = default;
};

// Base of the collider components. A collider belongs to the nearest Rigidbody on its node
// or an ancestor; without one it is static. Several colliders of one body form a compound
// shape. A trigger collider makes no contacts: it reports bodies that start to overlap it
// through on_trigger_enter, on the components of its own node and of the body's node.
//
// Shapes, poses and body membership are picked up by the physics world at its next step,
// so a collider can be set up in any order after add_component.
class Collider : public Component {
  public:
    ~Collider() override;

    bool is_trigger() const { return is_trigger_; }
    void set_is_trigger(bool trigger);
    // Contact friction and bounce; the physics combines two touching colliders by product.
    float friction() const { return friction_; }
    void set_friction(float friction);
    float restitution() const { return restitution_; }
    void set_restitution(float restitution);
    // Offset of the shape from the node's origin, in the node's local frame (so scaled).
    Vec3 center() const { return center_; }
    void set_center(Vec3 center);

    // The shape this collider has on a node of the given lossy scale.
    virtual ShapeDesc world_shape(Vec3 lossy_scale) const = 0;

    // The body this collider is part of (known after the world's next step), or nullptr.
    Rigidbody* attached_rigidbody() const;

    void on_enable() override;
    void on_disable() override;

  protected:
    Collider() = default;
    // Tells the world that world_shape() gives something new.
    void shape_changed();

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    ColliderState* state_ = nullptr;
    bool is_trigger_ = false;
    float friction_ = 0.6f;
    float restitution_ = 0.0f;
    Vec3 center_;
};

}  // namespace eng
