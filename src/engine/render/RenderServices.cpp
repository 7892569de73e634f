#include "engine/render/RenderServices.h"

#include "engine/core/Engine.h"
#include "engine/render/NullRenderer.h"

namespace eng {

void install_window_and_renderer(Engine& engine) {
    const EngineConfig& c = engine.config();
    engine.add<Renderer>(std::make_unique<NullRenderer>(c.window_width, c.window_height));
}

}  // namespace eng
