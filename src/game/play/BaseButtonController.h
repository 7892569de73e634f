#pragma once

#include <string>

#include "engine/core/Component.h"

namespace eng {
class Button;
}

namespace game {

// Sits on a button and forwards its clicks, with the button's node name, to the dispatcher
// set in `button`; dispatchers derive from this class and tell controls apart by name.
class BaseButtonController : public eng::Component {
  public:
    BaseButtonController* button = nullptr;

    // Bound to the control's click. Throws "Button instance is null!!" without a dispatcher.
    void OnClick();
    virtual void OnClick(const std::string& objectName);
};

// Scene wiring: puts a BaseButtonController on the button's node, pointed at `dispatcher`,
// and binds the button's click to it.
BaseButtonController& bind_click(eng::Button& control, BaseButtonController& dispatcher);

// The error a dispatcher raises for a control name it does not know.
[[noreturn]] void throw_not_implemented(const std::string& objectName);

}  // namespace game
