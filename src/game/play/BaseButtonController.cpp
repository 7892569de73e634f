/*
 * Routes button clicks to a dispatcher: the forwarder on the button's node passes that node's name
 * to the dispatcher's virtual OnClick, so a derived class's override runs, while the base version
 * only logs.
 */
#include "game/play/BaseButtonController.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace game {

void BaseButtonController::OnClick() {
    if (!button) throw std::runtime_error("Button instance is null!!");
    button->OnClick(node().name());
}

void BaseButtonController::OnClick(const std::string& objectName) {
    (void)objectName;
    eng::log().info("Base Button");
}

BaseButtonController& bind_click(eng::Button& control, BaseButtonController& dispatcher) {
    auto& forwarder = control.node().add_component<BaseButtonController>();
    forwarder.button = &dispatcher;
    // The listener and the forwarder refer to objects they do not own, so the dispatcher must live
    // as long as the button can be clicked.
    control.clicked.add_listener([&forwarder] { forwarder.OnClick(); });
    return forwarder;
}

void throw_not_implemented(const std::string& objectName) {
    throw std::runtime_error("Not implemented!! : " + objectName);
}

}  // namespace game
