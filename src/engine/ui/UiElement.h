#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec3.h"

namespace eng {

class UiPainter;
class EventSystem;

struct PointerEvent {
    Vec3 position;        // screen pixels, origin bottom-left
    Vec3 press_position;  // where the pointer went down
    Vec3 delta;           // movement since the previous frame
};

// Anything a canvas draws or the pointer can hit. The event system calls the pointer hooks
// on the element that takes the pointer: the nearest element at or above the topmost hit
// one, going up the parents, that handles the pointer. An element that is a raycast target
// but does not handle the pointer (a panel's background) swallows it.
class UiElement : public Component {
  public:
    // Is hit by the pointer inside its rectangle.
    virtual bool is_raycast_target() const { return false; }
    // Reacts to the pointer (a control).
    virtual bool handles_pointer() const { return false; }

    virtual void on_pointer_enter() {}
    virtual void on_pointer_exit() {}
    virtual void on_pointer_down(const PointerEvent& e) { (void)e; }
    virtual void on_pointer_up(const PointerEvent& e) { (void)e; }
    virtual void on_drag(const PointerEvent& e) { (void)e; }
    // Released over the same element it went down on.
    virtual void on_click(const PointerEvent& e) { (void)e; }
    // Keyboard focus.
    virtual void on_select() {}
    virtual void on_deselect() {}

    // Before hit tests and drawing: layout groups place their children here.
    virtual void layout() {}
    virtual void draw(UiPainter& painter) { (void)painter; }

    Rect screen_rect() const;
    // Screen pixels per canvas unit.
    float ui_scale() const;
    EventSystem* event_system() const;

    // Final so that the event system always hears of it; use on_element_disable.
    void on_disable() final;

  protected:
    virtual void on_element_disable() {}
};

}  // namespace eng
