/*
 * Opens the panel without sliders; Close() logs before calling the base, while the scene is not
 * yet unloaded.
 */
#include "game/editor/CanvasEditParamSplitter.h"

#include "engine/core/Engine.h"
#include "game/editor/Edit.h"

namespace game {

void CanvasEditParamSplitter::start() {
    open(&Edit::splitter_decide, &Edit::splitter_cancel);
}

void CanvasEditParamSplitter::Close() {
    engine().log().warning("currentScene:" + engine().scenes().active_scene_name());
    ParamPanel::Close();
}

}  // namespace game
