#include "engine/audio/AudioServices.h"
#include "engine/core/Engine.h"
#include "engine/host/HostServices.h"
#include "engine/physics/PhysicsServices.h"
#include "engine/render/RenderServices.h"
#include "engine/ui/UiServices.h"

namespace eng {

// A worker module's engine is always headless, so this takes the place of Services.cpp
// there (the linker takes this definition and never loads the library's): with no call
// into the window, the GL renderer, the canvases' drawing or the sound, none of their code
// (nor SDL's, nor the GL and audio glue) is in the module.
void install_services(Engine& engine) {
    install_null_renderer(engine);
    install_input(engine);
    install_scripted_host_and_ads(engine);
    install_physics(engine);
    install_null_audio(engine);
}

}  // namespace eng
