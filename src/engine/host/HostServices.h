#pragma once

namespace eng {

class Engine;

// Adds the host bridge (HostBridge) and the advertising SDK (AdSdk): scripted ones when
// headless (also found as ScriptedHostBridge and ScriptedAdSdk), else the desktop ones
// (DesktopHostBridge, DesktopAdSdk) with their dialogs.
void install_host_and_ads(Engine& engine);
// The scripted host bridge and SDK alone.
void install_scripted_host_and_ads(Engine& engine);

}  // namespace eng
