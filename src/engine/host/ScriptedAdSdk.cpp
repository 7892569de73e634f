/*
 * Stands in for an ad network by recording calls and queuing the events a test asks for. The SDK
 * keeps plain pointers to the interstitials it hands out; callers own them, and each removes
 * itself when deleted, so the SDK must outlive them.
 */
#include "engine/host/ScriptedAdSdk.h"

#include <algorithm>

namespace eng {

void ScriptedAdSdk::start(std::function<void()> on_complete) {
    ++start_calls_;
    pending_starts_.push_back(std::move(on_complete));
    if (auto_complete_start) complete_start();
}

// The list is taken over and emptied first, so each start completes once. Empty callbacks are
// dropped, though start_calls_ has counted them.
void ScriptedAdSdk::complete_start() {
    auto starts = std::move(pending_starts_);
    pending_starts_.clear();
    for (auto& done : starts) {
        if (done) post_event(std::move(done));
    }
}

void ScriptedAdSdk::set_request_configuration(const AdRequestConfiguration& config) {
    ++config_sets_;
    config_ = config;
}

std::unique_ptr<InterstitialAd> ScriptedAdSdk::create_interstitial(const std::string& unit) {
    created_units_.push_back(unit);
    auto ad = std::make_unique<ScriptedInterstitial>(*this, unit);
    ads_.push_back(ad.get());
    return ad;
}

ScriptedInterstitial* ScriptedAdSdk::live_interstitial() const {
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it) {
        if (!(*it)->destroyed()) return *it;
    }
    return nullptr;
}

// Looks at the newest live interstitial alone: a load pending on an older one is not ended.
bool ScriptedAdSdk::finish_load(bool loaded, const std::string& reason) {
    ScriptedInterstitial* ad = live_interstitial();
    if (!ad || !ad->load_pending_) return false;
    ad->end_load(loaded, reason);
    return true;
}

bool ScriptedAdSdk::close_ad() {
    for (auto it = ads_.rbegin(); it != ads_.rend(); ++it) {
        if ((*it)->showing_ && !(*it)->destroyed()) {
            (*it)->end_show();
            return true;
        }
    }
    return false;
}

void ScriptedAdSdk::forget(ScriptedInterstitial* ad) {
    ads_.erase(std::remove(ads_.begin(), ads_.end(), ad), ads_.end());
}

ScriptedInterstitial::ScriptedInterstitial(ScriptedAdSdk& sdk, std::string unit)
    : QueuedInterstitial(sdk), sdk_(sdk), unit_(std::move(unit)) {}

ScriptedInterstitial::~ScriptedInterstitial() {
    sdk_.forget(this);
}

void ScriptedInterstitial::load(const AdRequest& request) {
    sdk_.load_requests_.push_back(request);
    load_pending_ = true;
    switch (sdk_.load_outcome) {
        case ScriptedAdSdk::LoadOutcome::Pending:
            break;
        case ScriptedAdSdk::LoadOutcome::Loaded:
            end_load(true, {});
            break;
        case ScriptedAdSdk::LoadOutcome::Failed:
            end_load(false, "no fill");
            break;
    }
}

void ScriptedInterstitial::end_load(bool loaded, const std::string& reason) {
    load_pending_ = false;
    // The state changes with the event, as a real SDK's would when its callback arrives.
    if (loaded) {
        // is_loaded() stays false until the event is delivered, whereas load_pending_ has already
        // ended.
        emit(Event::Loaded, {}, [this] { loaded_ = true; });
    } else {
        emit(Event::FailedToLoad, reason);
    }
}

void ScriptedInterstitial::show() {
    // Refused calls are counted too. A successful show uses up loaded_, so showing again needs
    // another load.
    ++sdk_.show_calls_;
    if (!loaded_ || showing_) return;
    showing_ = true;
    loaded_ = false;
    emit(Event::Opening);
    // Opening is queued already, so Closed comes after it.
    if (sdk_.auto_close) end_show();
}

void ScriptedInterstitial::end_show() {
    showing_ = false;
    emit(Event::Closed);
}

void ScriptedInterstitial::destroy() {
    // Repeated calls count once; the entry in ads_ stays until deletion.
    if (!destroyed()) ++sdk_.destroy_calls_;
    QueuedInterstitial::destroy();
}

}  // namespace eng
