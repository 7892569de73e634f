#include "game/editor/CanvasEditParamLine.h"

#include "game/editor/Edit.h"
#include "game/play/PlaySearch.h"

namespace game {

void CanvasEditParamLine::start() {
    script_edit = find_in_scenes<Edit>(engine(), "Script");
    Edit* e = script_edit;
    open(
        [e] {
            if (e) e->edit_decide();
        },
        [e] {
            if (e) e->edit_cancel();
        });
    const float bank = e && e->addPoint ? e->addPoint->degree : 0.0f;
    conv_bank = slider_group("Bank", kBank, bank, [e](float v) {
        if (!e || !e->addPoint) return;
        e->addPoint->degree = v;
        e->edit_target(e->addPoint);
    });
}

}  // namespace game
