/*
 * Chooses the engine's window and renderer, falling back to the null renderer when headless or
 * when either fails to open. Both are built as locals and handed to the engine only once both
 * exist, so a failure leaves neither half installed. The screenshot key only files a request,
 * which the renderer serves before a present.
 */
#include "engine/render/RenderServices.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/window/Window.h"

namespace eng {

namespace {

std::filesystem::path screenshot_path(const Engine& engine) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "rollway-%Y%m%d-%H%M%S", &local);
    const auto dir = engine.data_dir() / "screenshots";
    // Several shots within a second get a counter rather than overwriting each other.
    auto path = dir / (std::string(name) + ".png");
    // The first free name wins: name.png, then name-2.png, then name-3.png.
    for (int i = 2; std::filesystem::exists(path); ++i) {
        path = dir / (std::string(name) + "-" + std::to_string(i) + ".png");
    }
    return path;
}

}  // namespace

void install_null_renderer(Engine& engine) {
    const EngineConfig& c = engine.config();
    // Added under the base type, which is how components look it up when they wake.
    engine.add<Renderer>(std::make_unique<NullRenderer>(c.window_width, c.window_height));
}

void install_window_and_renderer(Engine& engine) {
    const EngineConfig& c = engine.config();
    if (c.is_headless) {
        install_null_renderer(engine);
        return;
    }
    WindowOptions options;
    options.width = c.window_width;
    options.height = c.window_height;
    options.fullscreen = c.fullscreen;
    options.vsync = c.vsync;
    std::unique_ptr<Window> window;
    try {
        window = std::make_unique<Window>(engine, options);
    } catch (const std::exception& e) {
        engine.log().warning(std::string("Running without a window: ") + e.what());
        install_null_renderer(engine);
        return;
    }
    std::unique_ptr<GlRenderer> gl;
    try {
        gl = std::make_unique<GlRenderer>(engine, *window);
    } catch (const std::exception& e) {
        engine.log().error(std::string("OpenGL renderer failed: ") + e.what());
        // The window goes too, since the null renderer draws nothing into it.
        window.reset();
        install_null_renderer(engine);
        return;
    }
    Window& w = engine.add<Window>(std::move(window));
    Renderer& r = engine.add<Renderer>(std::move(gl));
    // The picture has to be taken before the swap, after which the back buffer's contents are
    // undefined.
    w.add_before_present([&r] { r.take_requested_screenshot(); });
    w.add_event_listener([&engine, &r](const SDL_Event& e) {
        // Holding the key sends repeats; only the first press counts.
        if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F12 && !e.key.repeat) {
            r.request_screenshot(screenshot_path(engine));
        }
    });
}

}  // namespace eng
