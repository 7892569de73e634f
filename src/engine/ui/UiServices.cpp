/*
 * Sets up input and, where there is a window, its event feed and UI drawing. What gets built
 * depends on what engine.find returns, so the window and the renderer have to be installed before
 * these calls.
 */
#include "engine/ui/UiServices.h"

#include <SDL2/SDL.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "engine/window/Window.h"

namespace eng {

namespace {
// Feeds the window's events to the input service, in pixels of the drawable.
void connect_window(Window& window, Input& input) {
    // Shared by the size callback and the event listener, so it lives as long as the listener
    // does.
    auto sdl = std::make_shared<SdlInput>(input);
    auto follow_size = [&window, &input, sdl] {
        input.set_screen_size(window.drawable_width(), window.drawable_height());
        sdl->set_pixel_scale(window.pixel_scale());
    };
    // Sets the size and scale once now, as no window event may have come yet.
    follow_size();
    window.add_event_listener([sdl, follow_size](const SDL_Event& e) {
        // The new size goes in first, so the event is handled at the current scale.
        if (e.type == SDL_WINDOWEVENT) follow_size();
        sdl->handle(e);
    });
}
}  // namespace

Input& install_input(Engine& engine) {
    int w = engine.config().window_width;
    int h = engine.config().window_height;
    if (auto* renderer = engine.find<Renderer>()) {
        w = renderer->screen_width();
        h = renderer->screen_height();
    }
    Input& input = engine.add<Input>(std::make_unique<Input>(engine.platform(), w, h));
    engine.add<EventSystem>(std::make_unique<EventSystem>(engine));
    return input;
}

void install_input_and_ui(Engine& engine) {
    Input& input = install_input(engine);
    Window* window = engine.find<Window>();
    if (!window) return;
    auto* renderer = engine.find<Renderer>();
    connect_window(*window, input);
    if (renderer && !renderer->is_null()) {
        try {
            // A failure here is logged and the program carries on with input working but no UI
            // drawn.
            engine.add<UiRenderer>(std::make_unique<UiRenderer>(engine, *window));
        } catch (const std::exception& e) {
            engine.log().error(std::string("UI drawing is off: ") + e.what());
        }
    }
}

}  // namespace eng
