/*
 * Gives the camera on this node, if any, the viewport from calcAspect and switches the HUD mask
 * off.
 */
#include "game/ui/CameraAspect.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "game/play/CanvasScript.h"

namespace game {

void CameraAspect::aspectUpdate() {
    if (auto* camera = node().get_component<eng::Camera>()) camera->rect = calcAspect();
    CanvasScript::SetMask(false);
}

}  // namespace game
