#include "game/ui/CameraAspect.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"

namespace game {

void CameraAspect::aspectUpdate() {
    if (auto* camera = node().get_component<eng::Camera>()) camera->rect = calcAspect();
    // The HUD mask: "AdPanel" among the direct children of the HUD canvas. Scenes
    // without a HUD (the editor) have nothing to hide.
    if (eng::Node* canvas = engine().scenes().find("Canvas")) {
        if (eng::Node* panel = canvas->find_child("AdPanel")) panel->set_active(false);
    }
}

}  // namespace game
