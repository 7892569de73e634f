#pragma once

#include "game/editor/ParamPanel.h"

namespace game {

class Edit;

// The splitter's panel, scene "EditParamSplitter": only Decide and Cancel.
class CanvasEditParamSplitter : public ParamPanel<CanvasEditParamSplitter> {
  public:
    static constexpr const char* SCENE_NAME = "EditParamSplitter";

    Edit* script_edit = nullptr;

    void start() override;
    // Logs the active scene ("currentScene:" and its name) before unloading.
    void Close();
};

}  // namespace game
