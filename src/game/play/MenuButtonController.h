#pragma once

#include "game/play/BaseButtonController.h"

namespace game {

// The play menu's buttons.
class MenuButtonController : public BaseButtonController {
  public:
    using BaseButtonController::OnClick;
    void OnClick(const std::string& objectName) override;
    // Closes the menu on "Canvas_Menu".
    void Close(bool restart);
};

}  // namespace game
