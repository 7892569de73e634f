#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"

// Engine-only header: game code reaches the window through engine services, never SDL.
union SDL_Event;
struct SDL_Window;

namespace eng {

class Engine;

struct WindowOptions {
    std::string title = "Rollway";
    int width = 1280;  // in screen coordinates; the drawable may have more pixels (high DPI)
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    // Multisampling wanted. The renderer provides it in its own framebuffers, so the choice
    // can follow the driver (see GlRenderer) and the window itself never needs it.
    int samples = 4;
};

// The SDL2 window with its OpenGL context (3.3 core; OpenGL ES 3.0 in ES builds). Pumps
// the events at the start of the frame and hands every one to the listeners; shows the
// finished frame at its end. Closing the window quits the engine; F11 toggles full screen.
class Window : public Subsystem {
  public:
    // Throws std::runtime_error when no window with a GL context can be opened.
    Window(Engine& engine, const WindowOptions& options);
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void begin_frame() override;
    void end_frame() override;

    using EventListener = std::function<void(const SDL_Event&)>;
    // Returns an id for remove_event_listener.
    int add_event_listener(EventListener listener);
    void remove_event_listener(int id);
    // Run when the frame is complete, just before it is shown (screenshots).
    void add_before_present(std::function<void()> fn) { before_present_.push_back(std::move(fn)); }

    // Window size in screen coordinates (what mouse events use) and in pixels.
    int width() const;
    int height() const;
    int drawable_width() const;
    int drawable_height() const;
    // Pixels per screen coordinate.
    float pixel_scale() const;
    int wanted_samples() const { return wanted_samples_; }

    bool is_fullscreen() const;
    void set_fullscreen(bool on);
    void set_vsync(bool on);
    void set_title(const std::string& title);

    SDL_Window* sdl_window() const { return window_; }
    void* gl_context() const { return context_; }

  private:
    void handle(const SDL_Event& e);

    Engine& engine_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int wanted_samples_ = 0;
    struct Listener {
        int id;
        EventListener fn;
    };
    std::vector<Listener> listeners_;
    int next_listener_id_ = 1;
    std::vector<std::function<void()>> before_present_;
};

}  // namespace eng
