#pragma once

#include <memory>

#include "engine/host/DesktopHostBridge.h"

namespace eng {

class Engine;

// The host bridge of the platform the game was built for: the desktop's, or in a browser
// build the page's (downloads, the browser's file picker).
std::unique_ptr<DesktopHostBridge> make_host_bridge(Engine& engine);

}  // namespace eng
