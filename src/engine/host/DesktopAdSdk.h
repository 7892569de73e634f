#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/AdSdk.h"

namespace eng {

class DesktopAdInterstitial;

// Shows the demo interstitial: a full-screen card with a close button.
class AdPlaceholderUi {
  public:
    virtual ~AdPlaceholderUi() = default;
    // `closed` runs once, when the player closes the card.
    virtual void show_ad_placeholder(std::function<void()> closed) = 0;
};

// A desktop has no ad network. `None` fails every load at once, so nothing ever waits for
// an ad; `Demo` "loads" after a short delay and shows a clearly labelled placeholder card,
// so the whole ad flow can be seen and tried.
class DesktopAdSdk : public AdSdk {
  public:
    enum class Mode { None, Demo };
    static constexpr double kDemoLoadSeconds = 1.5;

    // `real_seconds` is the engine's real time; the demo load delay runs on it.
    DesktopAdSdk(Mode mode, std::function<double()> real_seconds)
        : mode_(mode), real_seconds_(std::move(real_seconds)) {}
    ~DesktopAdSdk() override;

    // Without a UI a demo ad opens and closes at once.
    void set_ui(AdPlaceholderUi* ui) { ui_ = ui; }
    Mode mode() const { return mode_; }

    void start(std::function<void()> on_complete) override;
    AdRequestConfiguration request_configuration() const override { return config_; }
    void set_request_configuration(const AdRequestConfiguration& config) override {
        config_ = config;
    }
    std::unique_ptr<InterstitialAd> create_interstitial(const std::string& ad_unit_id) override;

    void begin_frame() override;

  private:
    friend class DesktopAdInterstitial;

    Mode mode_;
    std::function<double()> real_seconds_;
    AdPlaceholderUi* ui_ = nullptr;
    AdRequestConfiguration config_;
    std::vector<DesktopAdInterstitial*> ads_;
};

}  // namespace eng
