#pragma once

namespace eng {

class Engine;
class Input;

// The input service and the event system; with a window, also the SDL event feed and the
// drawing of the canvases over the 3D picture.
void install_input_and_ui(Engine& engine);
// The input service and the event system alone (fed by nothing but scripts).
Input& install_input(Engine& engine);

}  // namespace eng
