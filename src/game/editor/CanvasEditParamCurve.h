#pragma once

#include <memory>

#include "game/editor/ParamPanel.h"

namespace game {

// The curve's panel, scene "EditParamCurve": bank, radius, turn, climb and the two straight
// runs, and "ToggleReverse" for the direction of the turn. The "Degree" slider shows the
// turn without its sign; the toggle carries the sign.
class CanvasEditParamCurve : public ParamPanel<CanvasEditParamCurve> {
  public:
    static constexpr const char* SCENE_NAME = "EditParamCurve";
    static constexpr SliderRange kBank{0.0f, 90.0f, 1.0f};     // degrees
    static constexpr SliderRange kRadius{0.1f, 5.0f, 0.1f};    // units
    static constexpr SliderRange kDegree{0.0f, 360.0f, 5.0f};  // degrees
    static constexpr SliderRange kOffset{-5.0f, 5.0f, 0.1f};   // units per full turn
    static constexpr SliderRange kRunway{0.0f, 5.0f, 0.1f};    // units

    std::unique_ptr<SliderValueConverter> conv_bank;
    std::unique_ptr<SliderValueConverter> conv_radius;
    std::unique_ptr<SliderValueConverter> conv_degree;
    std::unique_ptr<SliderValueConverter> conv_offset;
    std::unique_ptr<SliderValueConverter> conv_runway1;
    std::unique_ptr<SliderValueConverter> conv_runway2;
    float reverse_flag = 1.0f;  // -1 while the turn goes the other way

    void start() override;
};

}  // namespace game
