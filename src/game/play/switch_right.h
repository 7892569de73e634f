#pragma once

#include "game/play/switch_flap.h"

namespace game {

// The splitter trigger that turns the flap by -30 degrees about its own up axis (from the
// start orientation, so passing it again changes nothing).
class switch_right : public switch_flap {
  public:
    static constexpr float TURN_DEGREES = -30.0f;

    void start() override;
};

}  // namespace game
