#include "game/editor/CanvasEditParamSplitter.h"

#include "engine/core/Engine.h"
#include "game/editor/Edit.h"
#include "game/play/PlaySearch.h"

namespace game {

void CanvasEditParamSplitter::start() {
    script_edit = find_in_scenes<Edit>(engine(), "Script");
    Edit* e = script_edit;
    open(
        [e] {
            if (e) e->splitter_decide();
        },
        [e] {
            if (e) e->splitter_cancel();
        });
}

void CanvasEditParamSplitter::Close() {
    engine().log().warning("currentScene:" + engine().scenes().active_scene_name());
    ParamPanel::Close();
}

}  // namespace game
