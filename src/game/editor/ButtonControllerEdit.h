#pragma once

#include "game/play/BaseButtonController.h"

namespace game {

class Edit;

// The buttons of the editor scene: the file menu, the add-piece chooser and delete, and
// the view buttons. Unknown names raise "Not implemented!! : " with the name.
class ButtonControllerEdit : public BaseButtonController {
  public:
    Edit* editobj = nullptr;

    using BaseButtonController::OnClick;
    void OnClick(const std::string& objectName) override;
    void start() override;
};

}  // namespace game
