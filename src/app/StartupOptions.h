#pragma once

#include <filesystem>
#include <string>

namespace CLI {
class App;
}
namespace eng {
class Engine;
struct EngineConfig;
}  // namespace eng

namespace app {

// Where the game starts and what the desktop host does in place of a phone's.
struct StartupOptions {
    std::string scene = "Openning";
    std::filesystem::path exchange_dir;  // empty: ~/Documents/Rollway
    std::string ads = "none";            // "none" or "demo"
};

// --scene NAME, --exchange-dir DIR, --ads none|demo.
void add_startup_options(CLI::App& cli, StartupOptions& options);
void apply_startup_options(const StartupOptions& options, eng::EngineConfig& config);
// Registers the game's scenes and loads the first one. False (with a message on the log)
// for a scene name the game does not have.
bool start_game(eng::Engine& engine, const StartupOptions& options);

}  // namespace app
