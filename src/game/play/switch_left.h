#pragma once

#include "game/play/switch_flap.h"

namespace game {

// The splitter trigger that puts the flap back to its start orientation.
class switch_left : public switch_flap {
  public:
    void start() override;
};

}  // namespace game
