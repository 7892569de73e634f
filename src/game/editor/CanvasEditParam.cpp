#include "game/editor/CanvasEditParam.h"

#include "game/editor/Edit.h"

namespace game {

void CanvasEditParam::start() {
    open(&Edit::editpoint_decide, &Edit::editpoint_cancel);
    Edit* e = script_edit;
    const float bank = e && e->addPoint ? e->addPoint->degree : 0.0f;
    conv_bank = slider_group("Bank", kBank, bank, [e](float v) {
        if (!e || !e->addPoint) return;
        e->addPoint->degree = v;
        e->editpoint_target(e->addPoint);
    });
}

}  // namespace game
