#pragma once

#include "engine/math/Color.h"
#include "engine/ui/UiElement.h"

namespace eng {

class UiImage;

// Tints for a control's face by state, multiplied into the face's own colour.
struct ColorBlock {
    Color normal = Color::white();
    Color highlighted{0.93f, 0.95f, 1.0f, 1.0f};
    Color pressed{0.78f, 0.80f, 0.85f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
};

// Base of the controls the user operates: hover and pressed states, a switch that turns
// the control off (it still covers what lies beneath, but does nothing).
class Selectable : public UiElement {
  public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    // The face whose tint follows the state; often the UiImage on the same node.
    UiImage* target_graphic = nullptr;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void set_interactable(bool interactable);
    State state() const;
    bool is_pressed() const { return pressed_; }
    bool is_hovered() const { return hovered_; }

    bool is_raycast_target() const override { return true; }
    bool handles_pointer() const override { return true; }
    void on_pointer_enter() override;
    void on_pointer_exit() override;
    void on_pointer_down(const PointerEvent& e) override;
    void on_pointer_up(const PointerEvent& e) override;
    void start() override { apply_state(); }

  protected:
    void on_element_disable() override;
    void apply_state();

  private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace eng
