#include "game/input/GestureRegistration.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "game/input/InputGestureManager.h"

namespace game {

InputGestureManager* GestureRegistration::dispatcher_for(const eng::Node& self) {
    if (InputGestureManager::IsValidInstance()) return InputGestureManager::claimed_instance();
    // While a scene is being built it is not among the loaded scenes yet, so the dispatcher
    // of the own scene is claimed here, as the class would find it a frame later.
    if (self.scene()) {
        for (const auto& top : self.scene()->root().children()) {
            if (!top->active_in_hierarchy()) continue;
            if (auto* m = top->get_component_in_children<InputGestureManager>()) {
                if (m->node().active_in_hierarchy() && m->CheckInstance()) return m;
            }
        }
    }
    return InputGestureManager::Instance(self.engine());
}

void GestureRegistration::enable(InputGesture& handler, const eng::Node& self) {
    if (auto* m = dispatcher_for(self)) {
        m->RegisterGesture(&handler);
        registered_ = true;
    }
}

void GestureRegistration::disable(InputGesture& handler) {
    if (registered_ && InputGestureManager::IsValidInstance()) {
        InputGestureManager::claimed_instance()->UnregisterGesture(&handler);
    }
    registered_ = false;
}

void GestureRegistration::destroy(const InputGesture& handler) {
    if (InputGestureManager::IsValidInstance()) {
        InputGestureManager::claimed_instance()->forget_gesture(&handler);
    }
}

}  // namespace game
