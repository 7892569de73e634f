#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/DesktopAdSdk.h"
#include "engine/host/DesktopHostUi.h"

namespace eng {

class Engine;
class Node;
class Scene;

// The desktop host's dialogs, drawn with the engine's UI controls. Each is a small scene
// of its own, loaded on top of whatever runs, so it goes away with the game's scenes when
// the game moves on. Buttons have fixed names, so input scripts can press them:
//
//   consent   "Button_Consent_Personalised", "Button_Consent_NonPersonalised"
//   chooser   "Button_Import_File1".."Button_Import_File6", "Button_Import_Prev",
//             "Button_Import_Next", "Button_Import_Cancel"
//   notice    "Button_Notice_OK" (also goes by itself after a few seconds)
//   demo ad   "Button_Ad_Close"
class HostScreens : public DesktopHostUi, public AdPlaceholderUi {
  public:
    static constexpr const char* kConsentScene = "HostConsent";
    static constexpr const char* kChooserScene = "HostChooser";
    static constexpr const char* kNoticeScene = "HostNotice";
    static constexpr const char* kAdScene = "HostAd";
    static constexpr size_t kPageSize = 6;
    static constexpr double kNoticeSeconds = 8.0;

    // Registers the four scenes with the engine's scene manager.
    explicit HostScreens(Engine& engine);

    void ask_consent(std::function<void(bool personalised)> answer) override;
    void close_consent() override;
    void choose_file(const std::string& title, const std::vector<std::string>& entries,
                     std::function<void(std::optional<size_t>)> chosen) override;
    void show_notice(const std::string& text) override;
    void minimise_window() override;
    void show_ad_placeholder(std::function<void()> closed) override;

    const std::string& notice_text() const { return notice_; }

  private:
    void build_consent(Scene& scene);
    void build_chooser(Scene& scene);
    void build_notice(Scene& scene);
    void build_ad(Scene& scene);
    void show(const char* scene);
    void hide(const char* scene);
    void choose(std::optional<size_t> index);

    Engine& engine_;
    std::function<void(bool)> consent_answer_;
    std::string chooser_title_;
    std::vector<std::string> chooser_entries_;
    std::function<void(std::optional<size_t>)> chooser_chosen_;
    size_t chooser_page_ = 0;
    std::string notice_;
    std::function<void()> ad_closed_;
};

}  // namespace eng
