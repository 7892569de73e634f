#pragma once

#include <filesystem>
#include <string>

#include "engine/host/HostBridge.h"

namespace eng {

class DesktopHostUi;
class Log;
class MessageBus;

// The host on a desktop: asks the consent question in a dialog, exports courses into the
// exchange folder and imports them from it with an in-game chooser, and minimises the
// window for the home screen. Every answer is posted to the message bus.
class DesktopHostBridge : public HostBridge {
  public:
    DesktopHostBridge(MessageBus& messages, Log& log, std::filesystem::path exchange_dir);

    // Without a UI the consent question is answered "non-personalised" at once and
    // import has no chooser.
    void set_ui(DesktopHostUi* ui) { ui_ = ui; }
    const std::filesystem::path& exchange_dir() const { return exchange_dir_; }

    void consent_exec(const std::string& node, const std::string& method) override;
    void consent_reset() override;
    void course_export(const std::string& directory, int32_t slot) override;
    void course_import(const std::string& node, const std::string& method,
                       const std::string& directory, int32_t slot) override;
    void go_home() override;
    void show_notice(const std::string& text) override;
    void show_logged_notice(const std::string& text) override;

    struct Outcome {
        bool ok = false;
        std::string notice;  // what the player is told
        std::filesystem::path file;
    };
    // The file work behind export and import, without dialogs.
    Outcome export_slot(const std::filesystem::path& directory, int32_t slot) const;
    // Checks `file` with the course rules and, only when it passes, replaces the slot's
    // document in one step and tells the rules the file's name.
    Outcome import_file(const std::filesystem::path& file, const std::filesystem::path& directory,
                        int32_t slot) const;

  private:
    MessageBus& messages_;
    Log& log_;
    std::filesystem::path exchange_dir_;
    DesktopHostUi* ui_ = nullptr;
};

}  // namespace eng
