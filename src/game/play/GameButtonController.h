#pragma once

#include "game/play/BaseButtonController.h"

namespace game {

// The HUD's buttons: next view, next ball, and the play menu.
class GameButtonController : public BaseButtonController {
  public:
    using BaseButtonController::OnClick;
    void OnClick(const std::string& objectName) override;
};

}  // namespace game
