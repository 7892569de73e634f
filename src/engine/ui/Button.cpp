/*
 * Turns a pointer click or a direct call into the clicked event, unless the button is inactive or
 * not interactable.
 */
#include "engine/ui/Button.h"

namespace eng {

bool Button::click() {
    if (!is_active_and_enabled() || !interactable()) return false;
    clicked.invoke(engine());
    return true;
}

void Button::on_click(const PointerEvent&) {
    click();
}

}  // namespace eng
