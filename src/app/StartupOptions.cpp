#include "app/StartupOptions.h"

#include <CLI/CLI.hpp>

#include "app/OptionChecks.h"
#include "engine/core/Engine.h"
#include "engine/host/HostBridge.h"
#include "game/scenes/Scenes.h"

namespace app {

void add_startup_options(CLI::App& cli, StartupOptions& options) {
    // Checked before the engine opens its window.
    cli.add_option("--scene", options.scene, "Scene to start in (default: the title, Openning)")
        ->check(one_of(game::scene_names()));
    cli.add_option("--exchange-dir", options.exchange_dir,
                   "Folder for exported and imported courses (default: ~/Documents/Rollway)");
    cli.add_option("--ads", options.ads,
                   "Interstitials on this computer: none (default) or demo, a placeholder card")
        ->check(one_of({"none", "demo"}));
}

void apply_startup_options(const StartupOptions& options, eng::EngineConfig& config) {
    config.exchange_dir = options.exchange_dir;
    config.ads = options.ads == "demo" ? eng::AdsMode::Demo : eng::AdsMode::None;
}

bool start_game(eng::Engine& engine, const StartupOptions& options) {
    game::register_scenes(engine);
    if (!engine.scenes().is_registered(options.scene)) {
        engine.log().error("no scene named \"" + options.scene + "\"");
        return false;
    }
    engine.scenes().load(options.scene);
    // After the first scene, so that its load does not take the notice away again.
    std::string notice;
    for (const std::string& line : engine.startup_notices())
        notice += (notice.empty() ? "" : "\n") + line;
    // Each line went to the log when it arose.
    if (!notice.empty()) engine.get<eng::HostBridge>().show_logged_notice(notice);
    return true;
}

}  // namespace app
