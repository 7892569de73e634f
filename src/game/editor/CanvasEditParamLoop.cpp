#include "game/editor/CanvasEditParamLoop.h"

#include "game/editor/Edit.h"
#include "game/play/PlaySearch.h"

namespace game {

void CanvasEditParamLoop::start() {
    script_edit = find_in_scenes<Edit>(engine(), "Script");
    Edit* e = script_edit;
    open(
        [e] {
            if (e) e->loop_decide();
        },
        [e] {
            if (e) e->loop_cancel();
        });
    if (!e) return;
    conv_radius = slider_group("Radius", kRadius, e->Edit_add_loop_radius(),
                               [e](float v) { e->Edit_add_loop_radius(v); });
    conv_offset = slider_group("Offset", kOffset, e->Edit_add_loop_offset(),
                               [e](float v) { e->Edit_add_loop_offset(v); });
}

}  // namespace game
