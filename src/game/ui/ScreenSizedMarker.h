#pragma once

#include "engine/core/Component.h"

namespace eng {
class Camera;
class Node;
}  // namespace eng

namespace game {

// Keeps an editing marker readable from afar: the node grows so that it never looks
// smaller on the main camera's screen than `min_pixels` (per 720 pixels of screen height),
// and near the camera it keeps its own size. The marker's mesh is 1 unit across at scale 1.
// Only the looks change; picking radii do not depend on marker sizes.
// On a touch screen the marker takes its touch sizes, when it has both: a marker a finger
// grabs is drawn as large as the part of its picking disc that is not allowance (the
// disc's world part shrinks away from the middle of the screen, and so does the marker).
class ScreenSizedMarker : public eng::Component {
  public:
    float world_size = 0.2f;  // diameter when near enough, world units
    float min_pixels = 12.0f;
    float touch_world_size = 0.0f;  // world units; 0: as with a mouse
    float touch_min_pixels = 0.0f;  // 0: as with a mouse
    // A larger dark ball kept right behind the marker as seen from the camera: its rim rings
    // the marker, so a pale marker reads on pale glass and a dark one on the dark ground.
    eng::Node* outline = nullptr;
    // The child that carries the marker's mesh when it is drawn nearer the camera than it
    // stands, by `lift` marker radii along the line of sight (so it shows at the same place
    // and size): the dragged point then shows over a knob that overlaps it on the screen.
    eng::Node* face = nullptr;
    float lift = 0.0f;

    void update() override;

  private:
    eng::Camera* camera_ = nullptr;
};

}  // namespace game
