#pragma once

#include "engine/math/Color.h"
#include "engine/render/RenderComponent.h"

namespace eng {

// The sun: shines along its node's +z axis. The first active light lights the scene and
// casts the shadows; it also carries the ambient light of sky and ground.
class Light : public RenderComponent {
  public:
    Color colour = Color::rgb8(255, 244, 229);
    float intensity = 1.0f;
    bool shadows = true;
    float shadow_strength = 0.75f;  // 0: no darkening, 1: only ambient light in shadow
    // Hemisphere ambient: surfaces facing up get `ambient_sky`, facing down `ambient_ground`.
    Color ambient_sky = Color::rgb8(150, 170, 200);
    Color ambient_ground = Color::rgb8(90, 85, 75);
    float ambient_intensity = 0.55f;
};

}  // namespace eng
