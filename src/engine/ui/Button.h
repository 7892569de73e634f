#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// Reports a click when the pointer is released over the button it went down on.
class Button : public Selectable {
  public:
    UiEvent<> clicked;

    // Reports a click as a tap would, if the button is active and interactable.
    bool click();

    void on_click(const PointerEvent& e) override;
};

}  // namespace eng
