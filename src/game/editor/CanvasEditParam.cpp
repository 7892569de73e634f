#include "game/editor/CanvasEditParam.h"

#include "engine/ui/Text.h"
#include "game/editor/Edit.h"

namespace game {

void CanvasEditParam::start() {
    open(&Edit::editpoint_decide, &Edit::editpoint_cancel);
    Edit* e = script_edit;
    // The first point of a line and a point that runs into the elevator keep their bank:
    // decide takes only their handle's length, so the panel offers no bank for them.
    if (e && e->edit_point_type != Edit::EPT_POINT) {
        SetActive("Bank", false);
        if (auto* hint = control<eng::Text>("Text_Hint")) {
            hint->set_text("Drag the knob: only the handle's length changes here.");
        }
        return;
    }
    const float bank = e && e->addPoint ? e->addPoint->degree : 0.0f;
    conv_bank = slider_group("Bank", kBank, bank, [e](float v) {
        if (!e || !e->addPoint) return;
        e->addPoint->degree = v;
        e->editpoint_target(e->addPoint);
    });
}

}  // namespace game
