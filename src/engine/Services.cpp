#include "engine/core/Engine.h"
#include "engine/physics/PhysicsServices.h"
#include "engine/platform/HostServices.h"
#include "engine/render/RenderServices.h"

namespace eng {

// Each engine module adds its service here, in frame order: window and events first,
// then input and pointer events, physics, and at the end rendering and audio.
void install_services(Engine& engine) {
    install_window_and_renderer(engine);
    install_host_and_ads(engine);
    install_physics(engine);
}

}  // namespace eng
