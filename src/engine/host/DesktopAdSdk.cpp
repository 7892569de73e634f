/*
 * Simulates interstitial ads with a timer and a placeholder card. `load` sets a ready time,
 * `begin_frame` polls the ads in `ads_` against the clock, and `show` hands the card a close
 * callback. Results go through the SDK's event queue, so handlers run from `deliver_events`, not
 * inside these calls.
 */
#include "engine/host/DesktopAdSdk.h"

#include <algorithm>

namespace eng {

// Each ad enters itself in `ads_` and leaves on destruction, so the SDK must outlive its ads.
class DesktopAdInterstitial : public QueuedInterstitial {
  public:
    explicit DesktopAdInterstitial(DesktopAdSdk& sdk) : QueuedInterstitial(sdk), sdk_(sdk) {
        sdk_.ads_.push_back(this);
    }
    ~DesktopAdInterstitial() override {
        sdk_.ads_.erase(std::remove(sdk_.ads_.begin(), sdk_.ads_.end(), this), sdk_.ads_.end());
    }

    void load(const AdRequest&) override {
        if (destroyed() || loading_ || loaded_) return;
        if (sdk_.mode_ == DesktopAdSdk::Mode::None) {
            emit(Event::FailedToLoad, "no ad network on this computer");
            return;
        }
        loading_ = true;
        // Requested at 10.0 seconds, the load finishes on the first frame at or after 11.5.
        ready_at_ = sdk_.real_seconds_() + DesktopAdSdk::kDemoLoadSeconds;
    }
    bool is_loaded() const override { return loaded_; }

    void show() override {
        if (destroyed() || !loaded_ || showing_) return;
        // An ad is spent once shown; showing again needs a new load.
        loaded_ = false;
        showing_ = true;
        emit(Event::Opening);
        auto closed = [this, alive = alive_token()] {
            auto flag = alive.lock();
            // Ignores a card closed twice, or after the ad is gone.
            if (!flag || !*flag || !showing_) return;
            showing_ = false;
            emit(Event::Closed);
        };
        if (sdk_.ui_) {
            sdk_.ui_->show_ad_placeholder(closed);
        } else {
            closed();
        }
    }

    void poll(double now) {
        if (!loading_ || now < ready_at_ || destroyed()) return;
        loading_ = false;
        loaded_ = true;
        emit(Event::Loaded);
    }

  private:
    DesktopAdSdk& sdk_;
    bool loading_ = false;
    bool loaded_ = false;
    bool showing_ = false;
    double ready_at_ = 0.0;
};

DesktopAdSdk::~DesktopAdSdk() = default;

void DesktopAdSdk::start(std::function<void()> on_complete) {
    if (on_complete) post_event(std::move(on_complete));
}

std::unique_ptr<InterstitialAd> DesktopAdSdk::create_interstitial(const std::string&) {
    return std::make_unique<DesktopAdInterstitial>(*this);
}

void DesktopAdSdk::begin_frame() {
    const double now = real_seconds_();
    // Polling comes first, so a load that just finished is reported in this same frame.
    for (auto* ad : std::vector<DesktopAdInterstitial*>(ads_)) ad->poll(now);
    deliver_events();
}

}  // namespace eng
