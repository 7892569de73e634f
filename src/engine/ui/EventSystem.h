#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/math/Vec3.h"

namespace eng {

class Engine;
class Canvas;
class Node;
class UiElement;
class UiPainter;

// Routes the pointer to the controls of every loaded canvas and draws them.
//
// Each frame, after the input service: the topmost raycast target under the pointer is
// found (canvases by sort order, then scene load order, then hierarchy order; inactive
// nodes and disabled elements do not count), and the control at or above it gets enter,
// exit, down, drag, up and click. A press gives the keyboard focus to what it hits (and
// takes it from a text field when it hits anything else). On the phone platform the
// pointer is the first touch; otherwise the left mouse button.
class EventSystem : public Subsystem {
  public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}

    void begin_frame() override;

    void add_canvas(Canvas& canvas);
    void remove_canvas(Canvas& canvas);

    // Every active, enabled element of every canvas, in drawing order (bottom first).
    std::vector<UiElement*> elements() const;
    // Lets layout groups place their children.
    void run_layout() const;

    // The topmost raycast target under a screen point (origin bottom-left), or none.
    UiElement* raycast(Vec3 screen_position) const;
    // The control a press at that point would go to, or none (also when something that
    // is not a control covers the point).
    UiElement* handler_at(Vec3 screen_position) const;
    // Whether anything of the user interface is under the point.
    bool is_over_control(Vec3 screen_position) const;
    bool is_pointer_over_control() const;
    Vec3 pointer_position() const { return pointer_; }

    UiElement* selected() const { return selected_; }
    void set_selected(UiElement* element);
    UiElement* hovered() const { return hovered_; }
    UiElement* pressed() const { return pressed_; }

    // A tap on the control of `node` (or of its nearest parent that has one), without
    // going through the pointer: what scenario tests use. False when there is no active,
    // interactable control there.
    bool click(Node& node);
    // The same on the control found by find_control.
    bool click(std::string_view node_name);
    // The active control of that name that a tap at its centre would reach (a dialog's
    // "Button_OK" rather than the one of the dialog underneath); failing that, the topmost
    // element of that name; failing that, the first active node of that name.
    Node* find_control(std::string_view node_name) const;

    void draw(UiPainter& painter) const;
    // An element that is going away.
    void forget(const UiElement& element);

  private:
    struct PointerState {
        bool present = false;
        bool down = false;
        bool held = false;
        bool up = false;
        bool touch = false;
        Vec3 position;
    };
    struct Entry {
        Canvas* canvas;
        unsigned long seq;
    };
    PointerState read_pointer();
    UiElement* handler_for(UiElement* hit) const;
    void set_hovered(UiElement* element);

    Engine& engine_;
    std::vector<Entry> canvases_;
    unsigned long next_seq_ = 0;
    UiElement* hovered_ = nullptr;
    UiElement* pressed_ = nullptr;
    UiElement* selected_ = nullptr;
    Vec3 pointer_;
    Vec3 press_position_;
    int touch_id_ = -1;
};

}  // namespace eng
