/*
 * Links the direction slider and the added point's degree both ways: the slider writes the degree,
 * and update() copies a degree changed elsewhere back to the slider.
 */
#include "game/editor/CanvasEditParamElevator.h"

#include "game/editor/Edit.h"

namespace game {

void CanvasEditParamElevator::start() {
    open(&Edit::editelevator_decide, &Edit::editelevator_cancel);
    Edit* e = script_edit;
    const float turn = e && e->addPoint ? e->addPoint->degree : 0.0f;
    conv_degree = slider_group("Direction", kDirection, turn, [e](float v) {
        // The slider only following the knob changes nothing.
        if (!e || !e->addPoint || e->addPoint->degree == v) return;
        e->addPoint->degree = v;
        e->editpoint_target(e->addPoint);
    });
}

void CanvasEditParamElevator::update() {
    const Edit* e = script_edit;
    if (!e || !e->addPoint || !conv_degree) return;
    // Compared first, so an unchanged degree does not set the slider on each update.
    if (conv_degree->get() != e->addPoint->degree) conv_degree->set(e->addPoint->degree);
}

}  // namespace game
