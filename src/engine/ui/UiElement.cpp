/*
 * Answers an element's questions about its place, scale and event system by looking them up afresh
 * from its node and engine, and handles its disabling.
 */
#include "engine/ui/UiElement.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Rect UiElement::screen_rect() const {
    return screen_rect_of(node());
}

float UiElement::ui_scale() const {
    return canvas_scale_of(node());
}

EventSystem* UiElement::event_system() const {
    return engine().find<EventSystem>();
}

void UiElement::on_disable() {
    // Without an event system only the subclass's hook runs.
    if (auto* events = event_system()) events->forget(*this);
    on_element_disable();
}

}  // namespace eng
