/*
 * Holds the list of toggles and switches the others off when one goes on. Toggle, a friend, uses
 * the private calls, and the group reaches back into Toggle::set and group_.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace eng {

bool ToggleGroup::any_toggles_on() const {
    return !active_toggles().empty();
}

std::vector<Toggle*> ToggleGroup::active_toggles() const {
    std::vector<Toggle*> on;
    for (Toggle* t : toggles_) {
        if (t->is_on() && t->is_active_and_enabled()) on.push_back(t);
    }
    return on;
}

void ToggleGroup::set_all_toggles_off() {
    const bool keep = allow_switch_off;
    allow_switch_off = true;
    // Walks a copy, since a listener that hears a change may add or remove toggles, which would
    // invalidate iterators over the list itself.
    for (Toggle* t : std::vector<Toggle*>(toggles_)) t->set_is_on(false);
    allow_switch_off = keep;
}

void ToggleGroup::add(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::remove(Toggle& t) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), &t), toggles_.end());
}

void ToggleGroup::notify_toggle_on(Toggle& on, bool notify) {
    for (Toggle* t : std::vector<Toggle*>(toggles_)) {
        if (t != &on && t->is_on() && t->is_active_and_enabled()) t->set(false, notify);
    }
}

ToggleGroup::~ToggleGroup() {
    for (Toggle* t : toggles_) t->group_ = nullptr;
}

}  // namespace eng
