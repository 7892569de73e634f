#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace eng {

class Toggle;

// Keeps at most one of its active toggles on. Switching one on switches the others off;
// each reports, the one going off before the one going on. Unless `allow_switch_off` is
// set, the toggle that is on cannot be tapped off; the group does not switch one on by
// itself, so it may start with none on.
class ToggleGroup : public Component {
  public:
    bool allow_switch_off = false;

    bool any_toggles_on() const;
    // The active toggles that are on, in the order they joined.
    std::vector<Toggle*> active_toggles() const;
    // Every toggle of the group, active or not, in the order they joined.
    const std::vector<Toggle*>& toggles() const { return toggles_; }
    void set_all_toggles_off();

    ~ToggleGroup() override;

  private:
    friend class Toggle;
    void add(Toggle& t);
    void remove(Toggle& t);
    void notify_toggle_on(Toggle& t, bool notify);

    std::vector<Toggle*> toggles_;
};

}  // namespace eng
