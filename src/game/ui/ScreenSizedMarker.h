#pragma once

#include "engine/core/Component.h"

namespace eng {
class Camera;
}

namespace game {

// Keeps an editing marker readable from afar: the node grows so that it never looks
// smaller on the main camera's screen than `min_pixels` (per 720 pixels of screen height),
// and near the camera it keeps its own size. The marker's mesh is 1 unit across at scale 1.
// Only the looks change; picking radii do not depend on marker sizes.
class ScreenSizedMarker : public eng::Component {
  public:
    float world_size = 0.2f;  // diameter when near enough, world units
    float min_pixels = 12.0f;

    void update() override;

  private:
    eng::Camera* camera_ = nullptr;
};

}  // namespace game
