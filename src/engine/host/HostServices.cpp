/*
 * Registers one bridge and one ad SDK under their interfaces, then aliases the same objects under
 * their concrete types, so callers can reach the members the interfaces lack. A headless engine
 * gets the scripted pair and no dialogs. Otherwise the desktop pair comes first, and one
 * HostScreens is then attached to both.
 */
#include "engine/host/HostServices.h"

#include "engine/core/Engine.h"
#include "engine/host/DesktopAdSdk.h"
#include "engine/host/DesktopHostBridge.h"
#include "engine/host/HostPlatform.h"
#include "engine/host/HostScreens.h"
#include "engine/host/ScriptedAdSdk.h"
#include "engine/host/ScriptedHostBridge.h"
#include "engine/platform/Clock.h"

namespace eng {

void install_scripted_host_and_ads(Engine& engine) {
    auto& host = engine.add<HostBridge>(std::make_unique<ScriptedHostBridge>(engine.messages()));
    engine.alias<ScriptedHostBridge>(static_cast<ScriptedHostBridge&>(host));
    // Going home saves the settings here too, as minimising does on the desktop.
    static_cast<ScriptedHostBridge&>(host).on_home = [&engine] { engine.save_settings(); };
    auto& ads = engine.add<AdSdk>(std::make_unique<ScriptedAdSdk>());
    engine.alias<ScriptedAdSdk>(static_cast<ScriptedAdSdk&>(ads));
}

void install_host_and_ads(Engine& engine) {
    const EngineConfig& config = engine.config();
    if (config.is_headless) {
        install_scripted_host_and_ads(engine);
        return;
    }
    auto& host = engine.add<HostBridge>(make_host_bridge(engine));
    engine.alias<DesktopHostBridge>(static_cast<DesktopHostBridge&>(host));
    // Every ads setting other than Demo becomes None.
    const auto mode =
        config.ads == AdsMode::Demo ? DesktopAdSdk::Mode::Demo : DesktopAdSdk::Mode::None;
    // The SDK gets a function rather than a number, so it can read the current time later.
    auto& ads = engine.add<AdSdk>(
        std::make_unique<DesktopAdSdk>(mode, [&engine] { return engine.clock().real_seconds(); }));
    auto& desktop_ads = static_cast<DesktopAdSdk&>(ads);
    engine.alias<DesktopAdSdk>(desktop_ads);
    auto& screens = engine.add<HostScreens>(std::make_unique<HostScreens>(engine));
    static_cast<DesktopHostBridge&>(host).set_ui(&screens);
    desktop_ads.set_ui(&screens);
}

}  // namespace eng
