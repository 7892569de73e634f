#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"

namespace eng {

void Toggle::set_is_on(bool on) {
    set(on, true);
}
void Toggle::set_is_on_without_notify(bool on) {
    set(on, false);
}

void Toggle::set(bool on, bool notify) {
    if (is_on_ == on) {
        show_mark();
        return;
    }
    const bool was_on = is_on_;
    is_on_ = on;
    if (group_ && group_->is_active_and_enabled() && is_active_and_enabled()) {
        if (is_on_ || (!group_->any_toggles_on() && !group_->allow_switch_off)) {
            is_on_ = true;
            group_->notify_toggle_on(*this, notify);
        }
    }
    show_mark();
    if (notify && is_on_ != was_on) value_changed.invoke(engine(), is_on_);
}

void Toggle::show_mark() {
    if (graphic) graphic->visible = is_on_;
    if (highlight) highlight->visible = is_on_;
}

void Toggle::set_group(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) group_->remove(*this);
    group_ = group;
    if (!group_) return;
    group_->add(*this);
    // Joining a group that already has one on keeps the group exclusive.
    if (is_on_ && is_active_and_enabled() && group_->is_active_and_enabled()) {
        group_->notify_toggle_on(*this, true);
    }
}

bool Toggle::click() {
    if (!is_active_and_enabled() || !interactable()) return false;
    const bool locked =
        group_ && is_on_ && !group_->allow_switch_off && group_->is_active_and_enabled();
    if (!locked) set_is_on(!is_on_);
    return true;
}

void Toggle::on_click(const PointerEvent&) {
    click();
}

void Toggle::on_enable() {
    show_mark();
}

// Whichever of toggle and group goes first unhooks itself from the other, also in
// subtrees that never became active.
Toggle::~Toggle() {
    if (group_) group_->remove(*this);
}

}  // namespace eng
