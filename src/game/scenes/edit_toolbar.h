#pragma once

#include "engine/ui/UiElement.h"

namespace game {

// Places the editor's top row for the width of the window. A wide window (a phone held
// sideways, a desktop window of 16:9 or wider) takes it in one row: the menu, the three
// modes, undo and redo on the left; help, check and the test balls on the right. A
// narrower one (800x600, 1024x768) cannot: the modes and the test-ball switch narrow, and
// undo and redo go to a second row under the modes, where neither the course cameras of
// the camera mode (left) nor a parameter panel (right) reach. Goes on the editor's canvas.
class EditToolbarLayout : public eng::UiElement {
  public:
    // Canvas units: the narrowest canvas that still takes the whole row.
    static constexpr float kOneRowWidth = 1270.0f;

    void layout() override;
};

}  // namespace game
