/*
 * Shows the added point's degree as the bank and, on each slider change, stores it and passes the
 * point to edit_target.
 */
#include "game/editor/CanvasEditParamLine.h"

#include "game/editor/Edit.h"

namespace game {

void CanvasEditParamLine::start() {
    open(&Edit::edit_decide, &Edit::edit_cancel);
    Edit* e = script_edit;
    const float bank = e && e->addPoint ? e->addPoint->degree : 0.0f;
    conv_bank = slider_group("Bank", kBank, bank, [e](float v) {
        if (!e || !e->addPoint) return;
        e->addPoint->degree = v;
        e->edit_target(e->addPoint);
    });
}

}  // namespace game
