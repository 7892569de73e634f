/*
 * Puts an empty click listener on "menu_bg", adding the trigger if the node lacks one; without
 * such a node it only logs a warning.
 */
#include "game/ui/ModalDialog.h"

#include "engine/ui/PointerClickTrigger.h"

namespace game {

void swallow_background_clicks(eng::Engine& engine) {
    eng::Node* bg = engine.scenes().find("menu_bg");
    if (!bg) {
        engine.log().warning("Not found objname:menu_bg");
        return;
    }
    auto* trigger = bg->get_component<eng::PointerClickTrigger>();
    if (!trigger) trigger = &bg->add_component<eng::PointerClickTrigger>();
    trigger->clicked.add_listener([] {});
}

}  // namespace game
