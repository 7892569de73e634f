/*
 * Opens the loop panel and, when there is an Edit, ties both sliders to its accessors, which read
 * without an argument and write with one.
 */
#include "game/editor/CanvasEditParamLoop.h"

#include "game/editor/Edit.h"

namespace game {

void CanvasEditParamLoop::start() {
    open(&Edit::loop_decide, &Edit::loop_cancel);
    Edit* e = script_edit;
    if (!e) return;
    conv_radius = slider_group("Radius", kRadius, e->Edit_add_loop_radius(),
                               [e](float v) { e->Edit_add_loop_radius(v); });
    conv_offset = slider_group("Offset", kOffset, e->Edit_add_loop_offset(),
                               [e](float v) { e->Edit_add_loop_offset(v); });
}

}  // namespace game
