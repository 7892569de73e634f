#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/host/DesktopHostBridge.h"

namespace eng {

class Engine;

// The host in a browser: the desktop's consent dialog and notices, but Export hands the
// course file to the browser as a download named after the course, and Import opens the
// browser's file picker. The picked file goes through the desktop's checks before it may
// replace a slot. A page cannot leave for a home screen: go_home only keeps the settings.
class WebHostBridge : public DesktopHostBridge {
  public:
    explicit WebHostBridge(Engine& engine);
    ~WebHostBridge() override;

    void course_export(const std::string& directory, int32_t slot) override;
    void course_import(const std::string& node, const std::string& method,
                       const std::string& directory, int32_t slot) override;
    void go_home() override;

    // The page's picker delivered `name`, its bytes now in `file`.
    void picked(const std::filesystem::path& file);

  private:
    struct PendingImport {
        std::string node, method, directory;
        int32_t slot = -1;
    };
    Engine& engine_;
    std::optional<PendingImport> pending_;
};

}  // namespace eng
