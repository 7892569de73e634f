#pragma once

#include "engine/core/Component.h"

namespace eng {
class Rigidbody;
}

namespace game {

// One box of an elevator stack: rises at one unit per second and wraps from the top of
// the shaft to the bottom, so the stack keeps its spacing.
class elevator_box : public eng::Component {
  public:
    eng::Rigidbody* rb = nullptr;

    void start() override;
    void update() override;
};

}  // namespace game
