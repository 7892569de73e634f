#include "game/editor/CanvasEditParamElevator.h"

#include "game/editor/Edit.h"

namespace game {

void CanvasEditParamElevator::start() {
    open(&Edit::editelevator_decide, &Edit::editelevator_cancel);
    Edit* e = script_edit;
    const float turn = e && e->addPoint ? e->addPoint->degree : 0.0f;
    conv_degree = slider_group("Direction", kDirection, turn, [e](float v) {
        if (!e || !e->addPoint) return;
        e->addPoint->degree = v;
        e->editpoint_target(e->addPoint);
    });
}

}  // namespace game
