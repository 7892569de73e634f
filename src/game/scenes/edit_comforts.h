#pragma once

namespace eng {
class Scene;
}

namespace game {

// The editor's undo, redo, check and help controls, the check's results panel and help
// overlay on the panel "Canvas", and the check's markers under "CheckMarkers". Called by
// build_edit_scene once the panel and "Script" stand.
void build_edit_comforts(eng::Scene& scene);

}  // namespace game
