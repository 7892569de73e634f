#pragma once

#include <memory>

#include "engine/math/Vec3.h"

namespace game {

// One fixed course camera. Shared by reference (std::shared_ptr).
class RailCamera {
  public:
    eng::Vec3 point{0.0f, 5.0f, -14.0f};  // world position
    eng::Vec3 rot;                        // Euler angles in degrees (z, then x, then y)

    RailCamera() = default;

    std::shared_ptr<RailCamera> Clone() const;
    static std::shared_ptr<RailCamera> Create(eng::Vec3 p, eng::Vec3 r);
};

using RailCameraPtr = std::shared_ptr<RailCamera>;

}  // namespace game
