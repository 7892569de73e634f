#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/AdSdk.h"

namespace eng {

class ScriptedInterstitial;

// An advertising SDK for tests: records every call and lets the test decide what the
// network answers. Events still go through the frame queue, so they arrive at the start
// of the next frame, as they would from a real SDK.
class ScriptedAdSdk : public AdSdk {
  public:
    enum class LoadOutcome { Pending, Loaded, Failed };

    // What the SDK does by itself.
    bool auto_complete_start = true;                  // start completes on the next frame
    LoadOutcome load_outcome = LoadOutcome::Pending;  // how a new load ends
    bool auto_close = false;                          // a shown ad closes on the next frame

    void start(std::function<void()> on_complete) override;
    AdRequestConfiguration request_configuration() const override { return config_; }
    void set_request_configuration(const AdRequestConfiguration& config) override;
    std::unique_ptr<InterstitialAd> create_interstitial(const std::string& ad_unit_id) override;

    // Drives what is pending.
    void complete_start();
    // Ends the pending load of the newest live interstitial; false when none is pending.
    bool finish_load(bool loaded, const std::string& reason = "no fill");
    // Closes the newest shown interstitial; false when none is on screen.
    bool close_ad();

    // What was asked.
    int start_calls() const { return start_calls_; }
    int config_sets() const { return config_sets_; }
    const std::vector<std::string>& created_units() const { return created_units_; }
    const std::vector<AdRequest>& load_requests() const { return load_requests_; }
    int show_calls() const { return show_calls_; }
    int destroy_calls() const { return destroy_calls_; }
    // The newest interstitial that has not been destroyed, or null.
    ScriptedInterstitial* live_interstitial() const;

  private:
    friend class ScriptedInterstitial;
    void forget(ScriptedInterstitial* ad);

    AdRequestConfiguration config_;
    std::vector<std::function<void()>> pending_starts_;
    std::vector<ScriptedInterstitial*> ads_;  // creation order; removed when deleted
    std::vector<std::string> created_units_;
    std::vector<AdRequest> load_requests_;
    int start_calls_ = 0;
    int config_sets_ = 0;
    int show_calls_ = 0;
    int destroy_calls_ = 0;
};

class ScriptedInterstitial : public QueuedInterstitial {
  public:
    ScriptedInterstitial(ScriptedAdSdk& sdk, std::string unit);
    ~ScriptedInterstitial() override;

    void load(const AdRequest& request) override;
    bool is_loaded() const override { return loaded_; }
    void show() override;
    void destroy() override;

    const std::string& unit() const { return unit_; }
    bool load_pending() const { return load_pending_; }
    bool showing() const { return showing_; }

  private:
    friend class ScriptedAdSdk;
    void end_load(bool loaded, const std::string& reason);
    void end_show();

    ScriptedAdSdk& sdk_;
    std::string unit_;
    bool load_pending_ = false;
    bool loaded_ = false;
    bool showing_ = false;
};

}  // namespace eng
