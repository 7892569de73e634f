#pragma once

#include "game/editor/ParamPanel.h"

namespace game {

// The elevator entry's panel, scene "EditParamEnterElevator": only Decide and Cancel (the
// two handle lengths are dragged on the course).
class CanvasEditParamEnterElevator : public ParamPanel<CanvasEditParamEnterElevator> {
  public:
    static constexpr const char* SCENE_NAME = "EditParamEnterElevator";

    void start() override;
};

}  // namespace game
