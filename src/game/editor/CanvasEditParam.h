#pragma once

#include <memory>

#include "game/editor/ParamPanel.h"

namespace game {

// The point editor's panel, scene "EditParam": the bank of the point under edit.
class CanvasEditParam : public ParamPanel<CanvasEditParam> {
  public:
    static constexpr const char* SCENE_NAME = "EditParam";
    static constexpr SliderRange kBank{-90.0f, 90.0f, 1.0f};  // degrees

    std::unique_ptr<SliderValueConverter> conv_bank;

    void start() override;

  private:
    // An exit or an entry has no bank to offer: its row goes.
    void close_bank_row();
};

}  // namespace game
