#include "app/App.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/core/Engine.h"

namespace app {

int run_app(int argc, char** argv) {
    CLI::App cli{"Rollway: a marble run with a course editor"};
    cli.set_version_flag("--version", std::string("rollway ") + ROLLWAY_VERSION);
    std::string data_dir;
    cli.add_option("--data-dir", data_dir, "Folder for saved courses and settings");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }

    eng::EngineConfig config;
    config.data_dir = data_dir;
    eng::Engine engine{config};
    engine.scenes().register_scene("Empty", [](eng::Scene&) {});
    engine.scenes().load("Empty");
    engine.run_frames(1);
    return 0;
}

}  // namespace app
