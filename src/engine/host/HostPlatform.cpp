/*
 * Builds the desktop bridge from the engine's message bus, its log and the exchange folder, which
 * is resolved here.
 */
#include "engine/host/HostPlatform.h"

#include "engine/core/Engine.h"
#include "engine/host/ExchangeFolder.h"

namespace eng {

std::unique_ptr<DesktopHostBridge> make_host_bridge(Engine& engine) {
    return std::make_unique<DesktopHostBridge>(engine.messages(), engine.log(),
                                               resolve_exchange_dir(engine.config().exchange_dir));
}

}  // namespace eng
