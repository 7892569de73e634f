#include "engine/audio/AudioServices.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsServices.h"
#include "engine/host/HostServices.h"
#include "engine/render/RenderServices.h"
#include "engine/ui/UiServices.h"

namespace eng {

// Each engine module adds its service here, in frame order: window and events first,
// then input and pointer events, physics, and at the end rendering and audio.
void install_services(Engine& engine) {
    install_window_and_renderer(engine);
    install_input_and_ui(engine);
    install_host_and_ads(engine);
    install_physics(engine);
    install_audio(engine);
}

}  // namespace eng
