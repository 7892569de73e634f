#pragma once

#include <string_view>

#include "game/ui/ModalDialog.h"

namespace game {

class Edit;

// The add-piece chooser, scene "EditAdd": a line, a curve, a loop, a splitter or an elevator
// entry at the open end, or Cancel. Each choice opens its piece, then the chooser closes.
class CanvasEditAdd : public ModalDialog<CanvasEditAdd> {
  public:
    static constexpr const char* SCENE_NAME = "EditAdd";
    Edit* script_edit = nullptr;

    // Only the direct children of the panel, by exact name.
    static eng::Node* search(std::string_view name);

    void start() override;
};

}  // namespace game
