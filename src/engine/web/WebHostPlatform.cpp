#include "engine/core/Engine.h"
#include "engine/host/HostPlatform.h"
#include "engine/platform/Persist.h"
#include "engine/web/WebHostBridge.h"

namespace eng {

std::unique_ptr<DesktopHostBridge> make_host_bridge(Engine& engine) {
    auto bridge = std::make_unique<WebHostBridge>(engine);
    WebHostBridge* host = bridge.get();
    // The files are written (in the page's memory) before the browser's storage answers, so
    // a refusal can only be told afterwards; what was saved stays there and goes with the
    // next save.
    set_persist_failure_handler([host](const std::string& reason) {
        host->show_notice("The browser did not keep the latest save (" + reason +
                          "). It stays here while this page is open; the next save tries "
                          "again.");
    });
    return bridge;
}

}  // namespace eng
