#include "engine/ui/UiServices.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

namespace eng {

void install_input_and_ui(Engine& engine) {
    int w = engine.config().window_width;
    int h = engine.config().window_height;
    if (const auto* r = engine.find<Renderer>()) {
        w = r->screen_width();
        h = r->screen_height();
    }
    engine.add<Input>(std::make_unique<Input>(engine.platform(), w, h));
    engine.add<EventSystem>(std::make_unique<EventSystem>(engine));
}

}  // namespace eng
