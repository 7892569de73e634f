#pragma once

#include "engine/ui/UiElement.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// Makes any node with a rectangle clickable (a background that swallows clicks, a
// thumbnail that opens something).
class PointerClickTrigger : public UiElement {
  public:
    UiEvent<> clicked;

    bool is_raycast_target() const override { return true; }
    bool handles_pointer() const override { return true; }
    void on_click(const PointerEvent& e) override;
};

}  // namespace eng
