#pragma once

#include "game/editor/ParamPanel.h"

namespace game {

// The splitter's panel, scene "EditParamSplitter": only Decide and Cancel.
class CanvasEditParamSplitter : public ParamPanel<CanvasEditParamSplitter> {
  public:
    static constexpr const char* SCENE_NAME = "EditParamSplitter";

    void start() override;
    // Logs the active scene ("currentScene:" and its name) before unloading.
    void Close();
};

}  // namespace game
