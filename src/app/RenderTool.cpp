/*
 * Connects the display options to a frame loop and adds the "course render" command, which draws
 * one picture and ends. Options are checked while the command line is parsed, copied into the
 * engine's configuration before the engine exists, and read again by FrameLoop while it runs. The
 * loop decides which frame is the last, asks for the screenshot just before drawing it, and
 * afterwards turns a missing picture into exit status 1. The render command either hands a course
 * to course_render or starts its own engine for the demo scene, and reports through the status it
 * was given.
 */
#include "app/RenderTool.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <memory>

#include "app/CourseRender.h"
#include "app/FrameStats.h"
#include "app/OptionChecks.h"
#include "app/RenderDemo.h"
#include "engine/core/Engine.h"
#include "engine/platform/Clock.h"
#include "engine/platform/TextResources.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/ui/Capture.h"

namespace app {

namespace {

// parse_window_size enforces these limits and check_window_size quotes them, so the message
// follows any change here.
constexpr int kMinSide = 16;
constexpr int kMaxSide = 16384;
constexpr int kMaxFrames = 1000000;

bool parse_int(std::string_view s, int& out) {
    // Five characters are enough for 16384 and too few to overflow an int. A larger kMaxSide with
    // more digits would need this length raised too.
    if (s.empty() || s.size() > 5) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole piece must be used up, so "720p" is refused although it starts with a number.
    return ec == std::errc{} && end == s.data() + s.size();
}

// The window-size option's check: a message for CLI11, empty when the text is fine.
std::string check_window_size(const std::string& text) {
    if (parse_window_size(text)) return {};
    return "expected WxH with sides from " + std::to_string(kMinSide) + " to " +
           std::to_string(kMaxSide) + ", such as 1280x720";
}

// The screenshot option's check: the name must ask for a format the game writes.
std::string check_picture_option(const std::string& text) {
    try {
        // The rule lives in check_picture_name alone; its exception is turned into the text that
        // CLI11 expects from a check.
        check_picture_name(text);
        return {};
    } catch (const std::exception&) {
        return "expected a .png or .jpg file name, not " + text;
    }
}

}  // namespace

std::optional<WindowSize> parse_window_size(const std::string& text) {
    // The text is split at the first x: "1280x720" gives 1280 and 720. In "1x2x3" the second half
    // is "2x3", which parse_int refuses, and a missing side leaves an empty half that is refused
    // as well.
    const size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    WindowSize size;
    if (!parse_int(std::string_view(text).substr(0, x), size.width) ||
        !parse_int(std::string_view(text).substr(x + 1), size.height)) {
        return std::nullopt;
    }
    if (size.width < kMinSide || size.height < kMinSide || size.width > kMaxSide ||
        size.height > kMaxSide) {
        return std::nullopt;
    }
    return size;
}

void add_display_options(CLI::App& cli, DisplayOptions& options) {
    cli.add_option("--window", options.window, "Window size WxH (default 1280x720)")
        ->check(CLI::Validator(check_window_size, "WxH"));
    cli.add_flag("--fullscreen", options.fullscreen, "Start in full screen (F11 toggles)");
    cli.add_option("--frames", options.frames, "Run this many frames, then quit")
        ->check(whole_number(1, kMaxFrames));
    cli.add_option("--screenshot", options.screenshot,
                   "Write the last frame to this picture (.png or .jpg)")
        ->check(CLI::Validator(check_picture_option, "FILE"));
    cli.add_flag("--stats", options.stats,
                 "Print frame-time median, 95th percentile, maximum and draw calls at exit");
}

void apply_display_options(const DisplayOptions& options, eng::EngineConfig& config) {
    // A text that does not parse leaves the size already in the configuration.
    if (const auto size = parse_window_size(options.window)) {
        config.window_width = size->width;
        config.window_height = size->height;
    }
    config.fullscreen = options.fullscreen;
    // Frame times measure the work of a frame, not the wait for the display.
    if (options.stats) config.vsync = false;
}

// With no screenshot asked for, shot_taken_ starts out true, so step neither requests one nor
// holds back a quit to wait for it.
FrameLoop::FrameLoop(eng::Engine& engine, const DisplayOptions& options, std::ostream& out)
    : engine_(engine),
      options_(options),
      out_(out),
      shot_taken_(options.screenshot.empty()),
      last_(engine.clock().real_seconds()) {}

// Runs one frame and returns true while more should follow. Once the loop is done, further calls
// return false without touching the engine.
bool FrameLoop::step() {
    if (done_) return false;
    eng::Renderer* renderer = engine_.find<eng::Renderer>();
    eng::Clock& clock = engine_.clock();
    const int i = frame_++;
    // With a count of 3 the frames are 0, 1 and 2, so index 2 is the last. A count of 0 sets no
    // limit.
    const bool last_frame = options_.frames > 0 && i == options_.frames - 1;
    // Without a frame count the last frame is the one after the window asked to close.
    const bool closing = engine_.quit_requested();
    // The request must come before engine_.frame, as it is the frame drawn there that is to be
    // captured.
    if (!shot_taken_ && renderer && (last_frame || closing)) {
        renderer->request_screenshot(options_.screenshot);
        shot_taken_ = true;
    }
    const double start = clock.real_seconds();
    // The first frame has no earlier one to measure from and takes the fixed step. Later ones use
    // the real time since the previous start, held between 0.0001 and 0.1 seconds, so a stall of 3
    // seconds advances the game by only 0.1.
    const float dt = i == 0 ? eng::Engine::kFixedFrame
                            : static_cast<float>(std::clamp(start - last_, 1e-4, 0.1));
    last_ = start;
    engine_.frame(dt);
    // The quit request is read again further down, so the loop goes on if this hook has withdrawn
    // it.
    if (instead_of_quit_ && engine_.quit_requested()) instead_of_quit_();
    // Drivers queue frames; waiting for each makes the time the whole cost of a frame.
    if (options_.stats && renderer) renderer->finish();
    // The time is taken after the optional finish above, so with statistics on it includes the
    // wait for the driver.
    stats_.add(clock.real_seconds() - start,
               renderer ? renderer->last_frame_stats().draw_calls : 0);
    // A quit requested during this frame ends the loop at once when no picture is outstanding.
    // Otherwise one more frame runs, in which closing is true and the screenshot is requested.
    done_ = closing || last_frame || (engine_.quit_requested() && shot_taken_);
    if (done_ && options_.stats) stats_.print(out_);
    return !done_;
}

int run_frame_loop(eng::Engine& engine, const DisplayOptions& options, std::ostream& out) {
    FrameLoop loop(engine, options, out);
    while (loop.step()) {
    }
    return loop.exit_status();
}

int FrameLoop::exit_status() const {
    // A picture asked for and not written is a failed run.
    if (options_.screenshot.empty()) return 0;
    // Success needs the renderer to confirm that the picture was written; having requested it is
    // not enough.
    const eng::Renderer* renderer = engine_.find<eng::Renderer>();
    if (renderer && renderer->screenshot_written()) return 0;
    // This message covers a picture that no frame delivered. A request that is neither written nor
    // pending also gives status 1, but without a message from here.
    if (!renderer || renderer->screenshot_pending()) {
        engine_.log().error("Screenshot failed: no frame was shown to take it from: " +
                            options_.screenshot.string());
    }
    return 1;
}

game::Capture::Format check_picture_name(const std::filesystem::path& out) {
    // The extension is compared exactly, so ".PNG" and ".jpeg" are both refused.
    const std::string ext = out.extension().string();
    if (ext == ".png") return game::Capture::Format::PNG;
    if (ext == ".jpg") return game::Capture::Format::JPG;
    throw std::runtime_error("the picture must be a .png or .jpg file: " + out.string());
}

void write_camera_picture(eng::Engine& engine, eng::Camera& camera,
                          const std::filesystem::path& out) {
    const eng::Renderer& renderer = engine.get<eng::Renderer>();
    if (renderer.is_null()) throw std::runtime_error("no OpenGL context: cannot draw a picture");
    // The name is checked before the capture component is added, so a refused one leaves the
    // camera's node unchanged.
    const game::Capture::Format format = check_picture_name(out);
    game::Capture& capture = camera.node().add_component<game::Capture>();
    const eng::Rect all{0, 0, static_cast<float>(renderer.screen_width()),
                        static_cast<float>(renderer.screen_height())};
    // Take receives the path without its extension and the format separately: "shots/a.png"
    // becomes "shots/a" with PNG.
    std::filesystem::path base = out;
    base.replace_extension();
    capture.Take(camera, all, base.string(), false, format);
}

void add_course_render_command(CLI::App& cli, std::optional<int>& status, std::ostream& out,
                               std::ostream& err) {
    struct Options {
        std::string file, script, builtin, size = "1280x720";
        bool demo = false;
        CourseRenderOptions render;
    };
    // CLI11 keeps references to these fields and writes to them during the parse, after this
    // function has returned. The callback's copy of the shared pointer keeps them alive; cli,
    // status, out and err are captured by reference and must outlive the parse themselves.
    auto opts = std::make_shared<Options>();
    // CLI11 throws when there is no such subcommand, so "course" has to be added to cli before
    // this call.
    CLI::App* course = cli.get_subcommand("course");
    CLI::App* render = course->add_subcommand(
        "render", "Draw a course from one of its cameras into a picture (needs no display)");
    CLI::Option_group* what = render->add_option_group("course", "The course to draw");
    what->add_option("FILE", opts->file, "A slot document (slot<N>.xml)");
    what->add_option("--script", opts->script, "A course script file");
    what->add_option("--builtin", opts->builtin, "A built-in course script, such as map4");
    what->add_flag("--demo", opts->demo, "The renderer's own test scene instead of a course");
    // Exactly one of the four sources must be given, which is why the callback can take FILE when
    // the other three are absent.
    what->require_option(1);
    render
        ->add_option("--camera", opts->render.camera,
                     "Index of the course camera" + default_words(opts->render.camera))
        ->check(whole_number(0));
    render->add_option("--out", opts->render.out, "The picture to write (.png or .jpg)")
        ->required();
    render->add_option("--size", opts->size, "Picture size WxH" + default_words(opts->size))
        ->check(CLI::Validator(check_window_size, "WxH"));
    render
        ->add_option("--balls", opts->render.balls,
                     "Balls in play" + default_words(opts->render.balls))
        ->check(whole_number(1, 9));
    render
        ->add_option("--seconds", opts->render.seconds,
                     "Seconds of play before the picture" + default_words(opts->render.seconds))
        ->check(decimal_number(0, 600));
    render->callback([&cli, &status, &out, &err, opts] {
        // The dereference relies on the option's check having passed during the parse; the default
        // size is valid as well.
        const WindowSize size = *parse_window_size(opts->size);
        CourseRenderOptions& r = opts->render;
        r.width = size.width;
        r.height = size.height;
        if (!opts->demo) {
            if (!opts->script.empty()) {
                r.source = {CourseSource::Kind::Script, opts->script};
            } else if (!opts->builtin.empty()) {
                r.source = {CourseSource::Kind::Builtin, opts->builtin};
            } else {
                r.source = {CourseSource::Kind::Document, opts->file};
            }
            const eng::TextResources resources;
            status = course_render(r, resources, out, err);
            return;
        }
        try {
            // A bad file name is refused here, before the cost of starting an engine.
            check_picture_name(r.out);
            eng::EngineConfig config;
            config.window_width = r.width;
            config.window_height = r.height;
            config.vsync = false;
            config.echo_log = false;
            // The option belongs to the top-level command. The pointer is null if it was not
            // defined there, and a count of zero means it was not typed; in both cases the
            // configuration keeps its own data directory.
            if (const CLI::Option* top = cli.get_option_no_throw("--data-dir");
                top && top->count()) {
                config.data_dir = top->as<std::string>();
            }
            eng::Engine engine{config};
            // The demo's camera belongs to a scene inside this engine, so the picture has to be
            // taken while the engine is still in scope. A bad camera index throws from
            // open_render_demo and ends as status 1 below.
            write_camera_picture(engine, *open_render_demo(engine, r.camera), r.out);
            out << "wrote " << r.out.string() << "\n";
            status = 0;
        } catch (const std::exception& e) {
            err << "rollway course render: " << tool_failure(e) << "\n";
            status = 1;
        }
    });
}

}  // namespace app
