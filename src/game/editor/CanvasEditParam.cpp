#include "game/editor/CanvasEditParam.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/editor/Edit.h"

namespace game {

void CanvasEditParam::close_bank_row() {
    // The hint takes the bank's row and the panel loses the row left empty. The panel stands
    // on its bottom edge and its rows hang from the top, so a shorter panel lowers them all.
    eng::Node* bank = search("Bank");
    eng::Node* hint = search("Text_Hint");
    auto* bank_rt = bank ? bank->get_component<eng::RectTransform>() : nullptr;
    auto* hint_rt = hint ? hint->get_component<eng::RectTransform>() : nullptr;
    auto* panel_rt = _canvas ? _canvas->get_component<eng::RectTransform>() : nullptr;
    if (!bank_rt || !hint_rt || !panel_rt) return;
    panel_rt->size.y -= bank_rt->offset.y - hint_rt->offset.y;
    hint_rt->offset.y = bank_rt->offset.y;
}

void CanvasEditParam::start() {
    open(&Edit::editpoint_decide, &Edit::editpoint_cancel);
    Edit* e = script_edit;
    // The first point of a line and a point that runs into the elevator keep their bank:
    // decide takes only their handle's length, so the panel offers no bank for them.
    if (e && e->edit_point_type != Edit::EPT_POINT) {
        SetActive("Bank", false);
        if (auto* hint = control<eng::Text>("Text_Hint")) {
            hint->set_text("Drag the knob to set the handle's length.");
        }
        close_bank_row();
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
