/*
 * Keeps the canvas registered with the event system while it is enabled; without an event system
 * nothing happens.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"

namespace eng {

void Canvas::on_enable() {
    if (auto* events = engine().find<EventSystem>()) events->add_canvas(*this);
}

void Canvas::on_disable() {
    if (auto* events = engine().find<EventSystem>()) events->remove_canvas(*this);
}

}  // namespace eng
