/*
 * Pointer callbacks and the interactable switch set three flags; state() reduces them to one
 * state, and apply_state() tints the face to match. Code that changes a flag has to call
 * apply_state() afterwards, or the face keeps its old tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/UiImage.h"

namespace eng {

void Selectable::set_interactable(bool interactable) {
    interactable_ = interactable;
    if (!interactable_) pressed_ = false;
    apply_state();
}

// The order of the tests is the priority: a control both pressed and hovered shows as Pressed.
// Hover is still tracked while disabled, so switching the control back on under the pointer
// highlights it at once.
Selectable::State Selectable::state() const {
    if (!interactable_) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::on_pointer_enter() {
    hovered_ = true;
    apply_state();
}

void Selectable::on_pointer_exit() {
    hovered_ = false;
    apply_state();
}

void Selectable::on_pointer_down(const PointerEvent&) {
    if (!interactable_) return;
    pressed_ = true;
    apply_state();
}

void Selectable::on_pointer_up(const PointerEvent&) {
    pressed_ = false;
    apply_state();
}

void Selectable::on_element_disable() {
    // Clearing both flags keeps the control from coming back still looking pressed or hovered.
    pressed_ = false;
    hovered_ = false;
    apply_state();
}

void Selectable::apply_state() {
    if (!target_graphic) return;
    switch (state()) {
        case State::Normal:
            target_graphic->set_tint(colors.normal);
            break;
        case State::Highlighted:
            target_graphic->set_tint(colors.highlighted);
            break;
        case State::Pressed:
            target_graphic->set_tint(colors.pressed);
            break;
        case State::Disabled:
            target_graphic->set_tint(colors.disabled);
            break;
    }
}

}  // namespace eng
