#include "app/App.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <new>
#include <optional>

#include "app/CourseTool.h"
#include "app/InputScript.h"
#include "app/OptionChecks.h"
#include "app/PageApi.h"
#include "app/RenderTool.h"
#include "app/SimulateTool.h"
#include "app/StartupOptions.h"
#include "engine/core/Engine.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/TextResources.h"
#include "game/play/Game.h"

namespace app {

namespace {

// Everything a running game needs, kept together on the heap: in a browser the frames run
// from the browser's callbacks after run_app has returned.
struct Session {
    DisplayOptions display;
    StartupOptions startup;
    ScriptOptions script;
    std::optional<eng::Engine> engine;
    InputScriptRunner* runner = nullptr;
    std::optional<FrameLoop> loop;
    int status = 0;

    // One frame; false when the game is over.
    bool frame() {
        try {
            if (loop->step()) return true;
        } catch (const std::bad_alloc&) {
            // Out of memory in a frame: the course being played is too large for this
            // machine. Play goes on with the built-in one; elsewhere the game ends saying so.
            if (game::Game::fall_back_to_builtin(*engine,
                                                 "there is not enough memory to build it")) {
                return true;
            }
            std::cerr << "rollway: out of memory\n";
            status = 1;
            return false;
        }
        status = runner && runner->exit_status() != 0 ? runner->exit_status() : loop->exit_status();
        return false;
    }
};

}  // namespace

int run_app(int argc, char** argv) {
    CLI::App cli{"Rollway: a marble run with a course editor"};
    cli.set_version_flag("--version", std::string("rollway ") + ROLLWAY_VERSION);
    std::string data_dir;
    cli.add_option("--data-dir", data_dir,
                   "Folder for saved courses and settings (default: $XDG_DATA_HOME/rollway, "
                   "else ~/.local/share/rollway)");
    const eng::TextResources resources;
    std::optional<int> tool_status;  // set when a tool command ran instead of the game
    add_course_commands(cli, tool_status, resources);
    add_course_simulate_command(cli, tool_status, resources);
    add_course_render_command(cli, tool_status, std::cout, std::cerr);
    auto session = std::make_shared<Session>();
    add_display_options(cli, session->display);
    add_startup_options(cli, session->startup);
    add_script_options(cli, session->script);
    list_course_commands(cli);
    cli.footer(cli.get_footer() +
               "\nExit status: 0 when done; 1 when a run failed (a file that cannot be read\n"
               "or written, a course that does not load, an input script that stops);\n"
               "2 for a usage error (an unknown option, a bad or missing value).\n");
    if (const std::optional<int> done = parse_command_line(cli, argc, argv, std::cout, std::cerr))
        return *done;
    if (tool_status) return *tool_status;

    eng::install_quit_signals();
    eng::EngineConfig config;
    config.data_dir = data_dir;
    apply_display_options(session->display, config);
    apply_startup_options(session->startup, config);
    apply_script_options(session->script, config);
    eng::Engine& engine = session->engine.emplace(config);
    if (!start_game(engine, session->startup)) return kUsageError;
    try {
        session->runner = install_input_script(engine, session->script, std::cout, std::cerr);
    } catch (const ScriptError& e) {
        std::cerr << e.what() << '\n';
        return kUsageError;
    }
    session->loop.emplace(engine, session->display, std::cout);
    if (!eng::app_can_close_itself()) {
        // A page stays open: Exit goes back to the title.
        session->loop->on_quit([&engine] {
            engine.cancel_quit();
            engine.scenes().load(StartupOptions{}.scene);
        });
    }
    publish_to_page(&engine, &session->loop->stats());
    eng::run_main_loop([session] {
        if (session->frame()) return true;
        publish_to_page(nullptr, nullptr);
        return false;
    });
    return session->status;
}

}  // namespace app
