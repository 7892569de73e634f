#include "engine/core/Engine.h"

namespace eng {

// Each engine module adds its service here, in frame order: window and events first,
// then input and pointer events, physics, and at the end rendering and audio.
void install_services(Engine& engine) { (void)engine; }

}  // namespace eng
