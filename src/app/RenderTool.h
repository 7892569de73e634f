#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

namespace CLI {
class App;
}
#include "app/FrameStats.h"
#include "game/ui/Capture.h"

namespace eng {
class Camera;
class Engine;
struct EngineConfig;
}  // namespace eng

namespace app {

struct WindowSize {
    int width = 0;
    int height = 0;
};

// Parses "WxH" (each 16 to 16384); none for anything else.
std::optional<WindowSize> parse_window_size(const std::string& text);

// Window and frame-loop options of the game itself.
struct DisplayOptions {
    std::string window;  // "WxH"; empty: the default size
    bool fullscreen = false;
    int frames = 0;  // above 0: run that many frames, then quit
    std::filesystem::path screenshot;
    bool stats = false;
};

void add_display_options(CLI::App& cli, DisplayOptions& options);
// Puts the window options into the engine configuration.
void apply_display_options(const DisplayOptions& options, eng::EngineConfig& config);

// The game's frames in real time, one step() at a time, so that a browser can run each from
// its own animation callback.
class FrameLoop {
  public:
    FrameLoop(eng::Engine& engine, const DisplayOptions& options, std::ostream& out);
    // One frame. False once the engine quit (or `frames` are done); the screenshot of the
    // last frame is then written and the statistics printed when asked.
    bool step();
    const FrameStats& stats() const { return stats_; }
    // Once the loop is over: 1 when a screenshot was asked for and not written (said on
    // the log), else 0.
    int exit_status() const;
    // Called instead of ending the loop when the engine is asked to quit; it takes the
    // request back (engine.cancel_quit()) and leads the game elsewhere.
    void on_quit(std::function<void()> fn) { instead_of_quit_ = std::move(fn); }

  private:
    eng::Engine& engine_;
    const DisplayOptions& options_;
    std::ostream& out_;
    FrameStats stats_;
    bool shot_taken_;
    bool done_ = false;
    int frame_ = 0;
    double last_;
    std::function<void()> instead_of_quit_;
};

// The frame loop in real time until the engine quits (or `frames` are done); writes the
// screenshot of the last frame and prints the frame-time statistics when asked. Returns
// the process exit status.
int run_frame_loop(eng::Engine& engine, const DisplayOptions& options, std::ostream& out);

// The capture format a picture's file name asks for (.png or .jpg); throws
// std::runtime_error for any other.
game::Capture::Format check_picture_name(const std::filesystem::path& out);
// Draws `camera` once through the capture path into `out`, the whole screen.
void write_camera_picture(eng::Engine& engine, eng::Camera& camera,
                          const std::filesystem::path& out);

// Registers "course render (FILE | --builtin NAME | --script FILE | --demo) --camera N
// --out FILE.png [--size WxH] [--balls N] [--seconds S]" under the "course" command that
// add_course_commands made. The command runs within cli.parse() and leaves its exit status in
// `status`.
void add_course_render_command(CLI::App& cli, std::optional<int>& status, std::ostream& out,
                               std::ostream& err);

}  // namespace app
