#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

namespace game {

// Sits on a camera node: the camera draws on the whole screen, and the HUD's advertising
// panel is hidden because no banner takes screen space.
class CameraAspect : public eng::Component {
  public:
    void start() override { aspectUpdate(); }

    void aspectUpdate();
    // The viewport in fractions of the screen: always the whole screen.
    static eng::Rect calcAspect() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
};

}  // namespace game
