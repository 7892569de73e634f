#include "app/App.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <new>
#include <optional>

#include "app/CourseTool.h"
#include "app/InputScript.h"
#include "app/OptionChecks.h"
#include "app/RenderTool.h"
#include "app/SimulateTool.h"
#include "app/StartupOptions.h"
#include "engine/core/Engine.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/TextResources.h"
#include "game/play/Game.h"

namespace app {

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
    DisplayOptions display;
    add_display_options(cli, display);
    StartupOptions startup;
    add_startup_options(cli, startup);
    ScriptOptions script;
    add_script_options(cli, script);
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
    apply_display_options(display, config);
    apply_startup_options(startup, config);
    apply_script_options(script, config);
    eng::Engine engine{config};
    if (!start_game(engine, startup)) return kUsageError;
    InputScriptRunner* runner = nullptr;
    try {
        runner = install_input_script(engine, script, std::cout, std::cerr);
    } catch (const ScriptError& e) {
        std::cerr << e.what() << '\n';
        return kUsageError;
    }
    int status = 0;
    for (;;) {
        try {
            status = run_frame_loop(engine, display, std::cout);
            break;
        } catch (const std::bad_alloc&) {
            // Out of memory in a frame: the course being played is too large for this
            // machine. Play goes on with the built-in one; elsewhere the game ends saying so.
            if (!game::Game::fall_back_to_builtin(engine,
                                                  "there is not enough memory to build it")) {
                std::cerr << "rollway: out of memory\n";
                return 1;
            }
        }
    }
    return runner && runner->exit_status() != 0 ? runner->exit_status() : status;
}

}  // namespace app
