/*
 * Opens the SDL window and its OpenGL context, then runs the two ends of each frame. Construction
 * goes in a fixed order: hints, video start, context attributes, window, context, swap interval,
 * each relying on the ones before. begin_frame drains SDL's queue, and every event passes through
 * handle() for quitting, saving and F11 before the listeners see it. end_frame runs the
 * before-present hooks and then swaps. Sizes and the full screen state are asked of SDL each time,
 * so no copy here can go stale.
 */
#include "engine/window/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace eng {

namespace {

// Without a Wayland session SDL still tries its Wayland driver on the way to the next one,
// and libwayland prints "error: XDG_RUNTIME_DIR is invalid or not set in the environment"
// on every headless start. Unless the user named a driver, such a start gets SDL's own
// list in its own order, less Wayland (and less dummy and evdev, which SDL tries only
// when asked for by name).
void skip_wayland_without_a_session() {
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER)) return;  // SDL_VIDEODRIVER included
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (display && *display) return;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // An unset WAYLAND_DISPLAY does not rule Wayland out, since libwayland then tries a default
    // socket name in this directory. So Wayland is skipped only when the directory is missing too.
    // The error_code keeps an unreadable path from throwing.
    if (runtime && *runtime && std::filesystem::is_directory(runtime, ec)) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string_view name = SDL_GetVideoDriver(i);
        if (name == "wayland" || name == "dummy" || name == "evdev") continue;
        // The hint takes a comma-separated list, tried in order. With x11, wayland, offscreen and
        // dummy built in, it becomes "x11,offscreen".
        if (!drivers.empty()) drivers += ',';
        drivers += name;
    }
    // If nothing is left, the hint stays unset and SDL chooses by itself.
    if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// SDL reads these values when it creates the window and the context, so this must run before both.
// The reset clears whatever was set earlier, leaving only the values below.
void request_context_attributes() {
    SDL_GL_ResetAttributes();
#ifdef ROLLWAY_GLES
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
}

}  // namespace

Window::Window(Engine& engine, const WindowOptions& options) : engine_(engine) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Read before the call below, which may set this same hint. Read afterwards, SDL's own fall to
    // offscreen would look like the user's choice and the warning would not appear.
    const bool driver_named = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    skip_wayland_without_a_session();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("SDL video: ") + SDL_GetError() +
                                 " (to run headless, set SDL_VIDEODRIVER=offscreen)");
    }
    // SDL falls back to drawing off screen when no display answers; without a word the
    // game would seem to start and show nothing.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver_named && driver && std::string_view(driver) == "offscreen") {
        engine_.log().warning(
            "No display found (DISPLAY and WAYLAND_DISPLAY name none that answers): running "
            "without a visible window. To run headless on purpose, set "
            "SDL_VIDEODRIVER=offscreen.");
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Only remembered for wanted_samples(); the window's own buffers are requested without
    // multisampling.
    wanted_samples_ = options.samples;
    request_context_attributes();
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!window_ || !context_) {
        // The reason is copied first, because the SDL calls that follow may replace the error
        // text. A constructor that throws gets no destructor call, so the window and the
        // subsystems are released here.
        const std::string why = SDL_GetError();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw std::runtime_error("no window with an OpenGL context: " + why);
    }
    // The swap interval applies to the current context, so the context is made current before
    // set_vsync.
    SDL_GL_MakeCurrent(window_, context_);
    set_vsync(options.vsync);
}

Window::~Window() {
    // Released in reverse order of creation: the context belongs to the window, and the window
    // needs the video subsystem.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::begin_frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        handle(e);
        // A listener may add or remove listeners; walk a copy.
        const auto listeners = listeners_;
        // Changes to the list count from the next event on. If listener 1 removes listener 2 here,
        // 2 still gets this event but no later one, so what it uses must stay alive until then.
        for (const Listener& l : listeners) {
            engine_.guarded("window event", [&] { l.fn(e); });
        }
    }
}

void Window::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            engine_.quit();
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) engine_.quit();
            // Out of sight, the game may be ended without another word.
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                engine_.save_settings();
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_TERMINATING:
            engine_.save_settings();
            break;
        case SDL_KEYDOWN:
            // A held key sends repeated key-down events; without the repeat test, holding F11
            // would keep switching back and forth.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) set_fullscreen(!is_fullscreen());
            break;
        default:
            break;
    }
}

void Window::end_frame() {
    // The hooks run before the swap because the back buffer's contents are undefined after it. The
    // list is walked in place, so a hook must not call add_before_present.
    for (auto& fn : before_present_) engine_.guarded("before present", fn);
    SDL_GL_SwapWindow(window_);
}

int Window::add_event_listener(EventListener listener) {
    // Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
    // listener. Removing an unknown id does nothing.
    const int id = next_listener_id_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Window::remove_event_listener(int id) {
    std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

int Window::width() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return h;
}

int Window::drawable_width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawable_height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

float Window::pixel_scale() const {
    const int w = width();
    // A window 1280 wide with a 2560 pixel drawable gives 2.0. A width of 0 gives 1.0 instead of
    // dividing by zero.
    return w > 0 ? static_cast<float>(drawable_width()) / static_cast<float>(w) : 1.0f;
}

bool Window::is_fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so one test covers both kinds of full
    // screen.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::set_fullscreen(bool on) {
    // The desktop kind keeps the display's current mode, and 0 returns to a window. A failure is
    // only logged; is_fullscreen() goes on reporting SDL's actual state.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        engine_.log().warning(std::string("Full screen switch failed: ") + SDL_GetError());
    }
}

void Window::set_vsync(bool on) {
    if (!on) {
        SDL_GL_SetSwapInterval(0);
        return;
    }
    // Adaptive sync where the driver has it, else plain vsync.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
}

void Window::set_title(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace eng
