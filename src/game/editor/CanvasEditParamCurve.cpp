/*
 * Fills the curve panel from the curve being added and writes each slider change back through the
 * overloaded accessors of Edit, which read without an argument and write with one. reverse_flag is
 * set first because the toggle and the degree slider both depend on it.
 */
#include "game/editor/CanvasEditParamCurve.h"

#include "engine/ui/Toggle.h"
#include "game/editor/Edit.h"

namespace game {

void CanvasEditParamCurve::start() {
    open(&Edit::curve_decide, &Edit::curve_cancel);
    Edit* e = script_edit;
    if (!e) return;

    // A turn of 0 counts as forward.
    reverse_flag = e->Edit_add_curve_degree() < 0.0f ? -1.0f : 1.0f;
    if (auto* reverse = control<eng::Toggle>("ToggleReverse")) {
        reverse->set_is_on_without_notify(reverse_flag < 0.0f);
        // Each change flips the flag and the stored degree together, so the toggle and the sign
        // must start in agreement.
        reverse->value_changed.add_listener([this, e](bool) {
            reverse_flag = -reverse_flag;
            e->Edit_add_curve_degree(-e->Edit_add_curve_degree());
        });
    }

    conv_bank = slider_group("Bank", kBank, e->Edit_add_curve_bank(),
                             [e](float v) { e->Edit_add_curve_bank(v); });
    conv_radius = slider_group("Radius", kRadius, e->Edit_add_curve_radius(),
                               [e](float v) { e->Edit_add_curve_radius(v); });
    // A stored -90 with the flag at -1 shows as 90; sliding to 120 stores -120.
    conv_degree = slider_group("Degree", kDegree, e->Edit_add_curve_degree() * reverse_flag,
                               [this, e](float v) { e->Edit_add_curve_degree(v * reverse_flag); });
    conv_offset = slider_group("Offset", kOffset, e->Edit_add_curve_offset(),
                               [e](float v) { e->Edit_add_curve_offset(v); });
    conv_runway1 = slider_group("RunwayPre", kRunway, e->Edit_add_curve_runway_pre(),
                                [e](float v) { e->Edit_add_curve_runway_pre(v); });
    conv_runway2 = slider_group("RunwayPost", kRunway, e->Edit_add_curve_runway_post(),
                                [e](float v) { e->Edit_add_curve_runway_post(v); });
}

}  // namespace game
