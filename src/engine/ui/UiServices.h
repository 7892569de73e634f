#pragma once

namespace eng {

class Engine;

// The input service and the event system; with a window, also the SDL event feed and the
// drawing of the canvases over the 3D picture.
void install_input_and_ui(Engine& engine);

}  // namespace eng
