#pragma once

#include "game/ui/ModalDialog.h"

namespace game {

class Edit;

// The editor's file menu, scene "EditMenu": new, load, save, save as, exit, and the ways
// back to editing (Close, a tap on the dimmed background). Time stands still while it is
// open; every way out starts it again.
class CanvasEditMenu : public ModalDialog<CanvasEditMenu> {
  public:
    static constexpr const char* SCENE_NAME = "EditMenu";
    Edit* script_edit = nullptr;  // none when the scene has no "Script"

    // Time back to 1, then the menu unloads at the end of the frame. Only the first call
    // of a visit counts.
    void Close();

    void start() override;

  private:
    bool closing_ = false;
};

}  // namespace game
