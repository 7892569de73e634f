#pragma once

#include <memory>

#include "game/editor/ParamPanel.h"

namespace game {

// The straight line's panel, scene "EditParamLine": the bank of the new point.
class CanvasEditParamLine : public ParamPanel<CanvasEditParamLine> {
  public:
    static constexpr const char* SCENE_NAME = "EditParamLine";
    static constexpr SliderRange kBank{-90.0f, 90.0f, 1.0f};  // degrees

    std::unique_ptr<SliderValueConverter> conv_bank;

    void start() override;
};

}  // namespace game
