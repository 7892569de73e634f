#pragma once

#include <memory>

#include "game/editor/ParamPanel.h"

namespace game {

// The elevator editor's panel, scene "EditParamElevator": the elevator's direction, which
// the knob on the course turns as well.
class CanvasEditParamElevator : public ParamPanel<CanvasEditParamElevator> {
  public:
    static constexpr const char* SCENE_NAME = "EditParamElevator";
    static constexpr SliderRange kDirection{0.0f, 360.0f, 15.0f};  // degrees about +y

    std::unique_ptr<SliderValueConverter> conv_degree;

    void start() override;
    // The slider follows a turn made with the knob on the course.
    void update() override;
};

}  // namespace game
