#pragma once

#include "engine/core/Component.h"

namespace eng {
struct Template;
}

namespace game {

// Fills an elevator shaft with a stack of lifting boxes and frame pieces, and puts the
// boxes back to their start heights on Restart. The shaft spans world heights 0 to
// ELEVATOR_HEIGHT whatever the elevator node's own height.
class elevator : public eng::Component {
  public:
    static constexpr float ELEVATOR_HEIGHT = 10.0f;
    // Vertical spacing of boxes and frames, and of the balls stacked in the shaft.
    static constexpr float ELEVATOR_WIDTH = 0.5f;
    static constexpr float ELEVATOR_FRAME_OFFSET = 0.25f;
    // A box wraps to the bottom this far below the top.
    static constexpr float ELEVATOR_BOX_HEIGHT = 0.08f;

    // One lifting box (carries elevator_box; its node name begins with "elevator_box").
    const eng::Template* prefab_box = nullptr;
    // One frame piece of the shaft (its node name must not begin with "elevator_box").
    const eng::Template* prefab_frame = nullptr;

    void start() override;
    void Restart();
};

}  // namespace game
