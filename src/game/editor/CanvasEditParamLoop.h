#pragma once

#include <memory>

#include "game/editor/ParamPanel.h"

namespace game {

// The loop's panel, scene "EditParamLoop": radius and sideways shift.
class CanvasEditParamLoop : public ParamPanel<CanvasEditParamLoop> {
  public:
    static constexpr const char* SCENE_NAME = "EditParamLoop";
    static constexpr SliderRange kRadius{0.2f, 5.0f, 0.1f};   // units
    static constexpr SliderRange kOffset{-5.0f, 5.0f, 0.1f};  // units over the whole loop

    std::unique_ptr<SliderValueConverter> conv_radius;
    std::unique_ptr<SliderValueConverter> conv_offset;

    void start() override;
};

}  // namespace game
