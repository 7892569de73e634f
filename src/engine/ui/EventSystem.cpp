/*
 * Turns pointer input into callbacks on UI elements and draws them, both from one ordered list
 * that elements() rebuilds on each call. Drawing walks that list forwards and hit testing walks it
 * backwards, so what is seen on top is also what is hit first. begin_frame lays out, reads the
 * pointer, updates the hover, then handles press or drag and finally release. The hovered, pressed
 * and selected pointers persist between frames and do not own their elements, so forget must be
 * called before an element is destroyed. Element callbacks run through the engine's guarded call.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiElement.h"

namespace eng {

namespace {
// Looks at strict ancestors only, so a root canvas is not counted as being above itself.
bool has_canvas_above(const Node& node) {
    for (const Node* n = node.parent(); n; n = n->parent()) {
        if (n->get_component<Canvas>()) return true;
    }
    return false;
}

// Appends a node's elements before those of its children, which puts children on top. An inactive
// or dying node cuts off its whole subtree, while a disabled element is left out alone and its
// children still count.
void collect(const Node& node, std::vector<UiElement*>& out) {
    if (!node.active_self() || node.is_destroy_pending()) return;
    for (const auto& c : node.components()) {
        auto* e = dynamic_cast<UiElement*>(c.get());
        if (e && e->enabled()) out.push_back(e);
    }
    for (const auto& child : node.children()) collect(*child, out);
}

// A node whose scene is not in the loaded list gets the index past the end and so sorts after all
// loaded scenes.
int scene_index(const Engine& engine, const Node& node) {
    const auto& loaded = engine.scenes().loaded();
    for (size_t i = 0; i < loaded.size(); ++i) {
        if (loaded[i].get() == node.scene()) return static_cast<int>(i);
    }
    return static_cast<int>(loaded.size());
}
}  // namespace

// Adding a canvas twice keeps its first sequence number. Removing and adding it again gives a new
// one, which moves it above canvases of equal sort order and scene.
void EventSystem::add_canvas(Canvas& canvas) {
    for (const auto& e : canvases_) {
        if (e.canvas == &canvas) return;
    }
    canvases_.push_back({&canvas, next_seq_++});
}

void EventSystem::remove_canvas(Canvas& canvas) {
    canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(),
                                   [&](const Entry& e) { return e.canvas == &canvas; }),
                    canvases_.end());
}

std::vector<UiElement*> EventSystem::elements() const {
    struct Ordered {
        int sort_order;
        int scene;
        unsigned long seq;
        Canvas* canvas;
    };
    std::vector<Ordered> order;
    for (const auto& e : canvases_) {
        // Nested canvases are skipped because the walk from their root canvas already collects
        // their elements; listing them here would draw and lay them out twice.
        if (!e.canvas->is_active_and_enabled() || has_canvas_above(e.canvas->node())) continue;
        order.push_back(
            {e.canvas->sort_order, scene_index(engine_, e.canvas->node()), e.seq, e.canvas});
    }
    std::sort(order.begin(), order.end(), [](const Ordered& a, const Ordered& b) {
        if (a.sort_order != b.sort_order) return a.sort_order < b.sort_order;
        if (a.scene != b.scene) return a.scene < b.scene;
        return a.seq < b.seq;
    });
    std::vector<UiElement*> out;
    for (const auto& o : order) collect(o.canvas->node(), out);
    return out;
}

void EventSystem::run_layout() const {
    for (UiElement* e : elements()) engine_.guarded("ui layout", [&] { e->layout(); });
}

UiElement* EventSystem::raycast(Vec3 p) const {
    const auto all = elements();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        UiElement* e = *it;
        if (e->is_raycast_target() && e->screen_rect().contains(p.x, p.y)) return e;
    }
    return nullptr;
}

// Climbs from the hit element to the nearest enabled element that handles the pointer, so a press
// on a button's label reaches the button. The search ends after the root canvas's own node.
UiElement* EventSystem::handler_for(UiElement* hit) const {
    if (!hit) return nullptr;
    for (const Node* n = &hit->node(); n; n = n->parent()) {
        for (const auto& c : n->components()) {
            auto* e = dynamic_cast<UiElement*>(c.get());
            if (e && e->enabled() && e->handles_pointer()) return e;
        }
        if (n->get_component<Canvas>() && !has_canvas_above(*n)) break;
    }
    return nullptr;
}

UiElement* EventSystem::handler_at(Vec3 p) const {
    return handler_for(raycast(p));
}

bool EventSystem::is_over_control(Vec3 p) const {
    return raycast(p) != nullptr;
}

bool EventSystem::is_pointer_over_control() const {
    return is_over_control(pointer_);
}

void EventSystem::set_selected(UiElement* element) {
    if (element == selected_) return;
    UiElement* old = selected_;
    // The new selection is stored before any callback runs. on_deselect may select something else
    // or cause the element to be forgotten, so on_select is sent only if the element is still the
    // selected one.
    selected_ = element;
    if (old) engine_.guarded("ui deselect", [&] { old->on_deselect(); });
    if (element && selected_ == element) {
        engine_.guarded("ui select", [&] { element->on_select(); });
    }
}

void EventSystem::set_hovered(UiElement* element) {
    if (element == hovered_) return;
    UiElement* old = hovered_;
    // Same order as in set_selected: store first, then exit, then enter only if the exit callback
    // left the hover unchanged.
    hovered_ = element;
    if (old) engine_.guarded("ui pointer exit", [&] { old->on_pointer_exit(); });
    if (element && hovered_ == element) {
        engine_.guarded("ui pointer enter", [&] { element->on_pointer_enter(); });
    }
}

// Clears the pointers without sending exit or deselect callbacks, since the element is going away.
void EventSystem::forget(const UiElement& element) {
    if (hovered_ == &element) hovered_ = nullptr;
    if (pressed_ == &element) pressed_ = nullptr;
    if (selected_ == &element) selected_ = nullptr;
}

EventSystem::PointerState EventSystem::read_pointer() {
    PointerState s;
    const auto* input = engine_.find<Input>();
    if (!input) return s;
    if (!input->is_touch_platform()) {
        s.present = true;
        s.position = input->mouse_position();
        s.down = input->mouse_button_down(0);
        s.up = input->mouse_button_up(0);
        s.held = input->mouse_button(0);
        return s;
    }
    s.touch = true;
    const Touch* t = touch_id_ >= 0 ? input->find_touch(touch_id_) : nullptr;
    // A new finger is followed only if it is first in the list and has just begun. A finger
    // already resting on the screen is therefore not picked up halfway when the followed one
    // lifts.
    if (!t && !input->touches().empty() && input->touches().front().phase == TouchPhase::Began) {
        t = &input->touches().front();
        touch_id_ = t->finger_id;
    }
    if (!t) {
        touch_id_ = -1;
        return s;
    }
    s.present = true;
    s.position = t->position;
    s.down = t->phase == TouchPhase::Began;
    // A cancelled touch counts as a release, so a pressed control still gets its pointer up.
    s.up = t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled;
    s.held = !s.up;
    // The id is dropped on release, but this frame's state still carries the final position for
    // the up and click callbacks.
    if (s.up) touch_id_ = -1;
    return s;
}

void EventSystem::begin_frame() {
    // Layout comes first so that hit testing uses this frame's rectangles.
    run_layout();
    const PointerState s = read_pointer();
    const Vec3 last = pointer_;
    // Without a pointer the last position is kept, so pointer_position stays where the finger left
    // the screen.
    if (s.present) pointer_ = s.position;

    // A finger hovers only while it touches the screen.
    UiElement* over = s.present && (!s.touch || s.held || s.up) ? handler_at(pointer_) : nullptr;
    set_hovered(over);

    if (s.down) {
        press_position_ = pointer_;
        pressed_ = over;
        set_selected(over);
        // pressed_ is read again because the selection callbacks just run may have led to forget
        // clearing it.
        if (UiElement* p = pressed_) {
            const PointerEvent e{pointer_, press_position_, Vec3::zero()};
            engine_.guarded("ui pointer down", [&] { p->on_pointer_down(e); });
        }
    } else if (s.held && pressed_ && !(pointer_ == last)) {
        UiElement* p = pressed_;
        // Drags go to the control that was pressed even when the pointer has left it. Moving from
        // x 100 to 103 gives a delta of 3, while the press position stays that of the original
        // press.
        const PointerEvent e{pointer_, press_position_, pointer_ - last};
        engine_.guarded("ui drag", [&] { p->on_drag(e); });
    }

    if (s.up) {
        UiElement* p = pressed_;
        // Cleared before the callbacks, so code called from them already sees no control pressed.
        pressed_ = nullptr;
        if (p) {
            const PointerEvent e{pointer_, press_position_, pointer_ - last};
            engine_.guarded("ui pointer up", [&] { p->on_pointer_up(e); });
            // The hit test is repeated after on_pointer_up, which may have hidden or moved the
            // control. The click is sent only if the release point still leads to the control that
            // was pressed.
            if (handler_at(pointer_) == p) engine_.guarded("ui click", [&] { p->on_click(e); });
        }
        if (s.touch) set_hovered(nullptr);
    }
}

// Sends select, down, up and click in the order of a real tap, at the centre of the control. It
// does no hit test, so a covered control can be clicked too, and the hovered and pressed pointers
// are left alone.
bool EventSystem::click(Node& node) {
    UiElement* handler = nullptr;
    for (const Node* n = &node; n && !handler; n = n->parent()) {
        for (const auto& c : n->components()) {
            auto* e = dynamic_cast<UiElement*>(c.get());
            if (e && e->enabled() && e->handles_pointer()) {
                handler = e;
                break;
            }
        }
    }
    // The search above checks only the element's own enabled flag; this also rejects a control
    // that is not active.
    if (!handler || !handler->is_active_and_enabled()) return false;
    if (const auto* s = dynamic_cast<const Selectable*>(handler); s && !s->interactable()) {
        return false;
    }
    const Rect r = handler->screen_rect();
    const Vec3 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f};
    const PointerEvent e{centre, centre, Vec3::zero()};
    set_selected(handler);
    engine_.guarded("ui pointer down", [&] { handler->on_pointer_down(e); });
    engine_.guarded("ui pointer up", [&] { handler->on_pointer_up(e); });
    engine_.guarded("ui click", [&] { handler->on_click(e); });
    return true;
}

// Searches from the top down and remembers the first name match as a fallback. If two dialogs both
// have the named button, the one whose centre is not covered wins; a match that is no control can
// only be the fallback.
Node* EventSystem::find_control(std::string_view node_name) const {
    const auto all = elements();
    Node* topmost = nullptr;
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        UiElement* e = *it;
        if (e->node().name() != node_name) continue;
        if (!topmost) topmost = &e->node();
        if (!e->handles_pointer()) continue;
        const Rect r = e->screen_rect();
        // A control at x 100 with width 200 is probed at x 200. If another control or a plain
        // raycast target covers that point, the search goes on.
        if (handler_at({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0.0f}) == e) {
            return &e->node();
        }
    }
    return topmost ? topmost : engine_.scenes().find(node_name);
}

bool EventSystem::click(std::string_view node_name) {
    Node* node = find_control(node_name);
    if (!node) {
        engine_.log().warning("click: no active node named " + std::string(node_name));
        return false;
    }
    return click(*node);
}

void EventSystem::draw(UiPainter& painter) const {
    // Layout runs again because the elements may have changed since begin_frame.
    run_layout();
    for (UiElement* e : elements()) engine_.guarded("ui draw", [&] { e->draw(painter); });
}

}  // namespace eng
