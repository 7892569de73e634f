/*
 * Runs the life of one interstitial ad per engine, with its state stored in the engine. Start()
 * waits for the SDK, then the ad request is built and a first ad is created and loaded; the
 * waiting handler gets a single answer from whichever comes first: loaded, failed, timeout or the
 * premium check. ShowInterstitial() shows a loaded ad and answers when it closes, which also loads
 * the next one.
 */
#include "game/startup/AdMob.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/host/AdSdk.h"
#include "engine/platform/BuildSettings.h"
#include "game/model/SaveData.h"
#include "game/startup/Consent.h"

namespace game {

struct AdMob::State {
    eng::AdRequest request;
    std::unique_ptr<eng::InterstitialAd> interstitial;
    // Holds one waiter: a second Start() before the answer replaces the first handler, which is
    // then never called.
    Handler loadingHandler;
    Handler interstitialHandler;
    std::vector<std::string> testDeviceList = eng::build_settings().test_device_ids;
};

namespace {

// Empties the slot before the call, so a handler that starts another wait is kept.
void call_once(AdMob::Handler& slot, bool result) {
    if (!slot) return;
    AdMob::Handler handler = std::move(slot);
    // Moving from a function object need not leave it empty, so the slot is cleared explicitly.
    slot = nullptr;
    handler(result);
}

}  // namespace

AdMob::State& AdMob::state(eng::Engine& engine) {
    // Added after the SDK, so it goes (with its interstitial) before the SDK does.
    if (State* s = engine.find<State>()) return *s;
    return engine.add<State>(std::make_unique<State>());
}

void AdMob::Start(eng::Engine& engine, Handler handler) {
    State& s = state(engine);
    s.loadingHandler = std::move(handler);
    engine.get<eng::AdSdk>().start([&engine] { StartCompleted(engine); });
}

void AdMob::StartCompleted(eng::Engine& engine) {
    State& s = state(engine);
    auto& sdk = engine.get<eng::AdSdk>();
    // Changes one field of the current configuration and writes it back, which keeps the other
    // settings.
    eng::AdRequestConfiguration config = sdk.request_configuration();
    config.test_device_ids = s.testDeviceList;
    sdk.set_request_configuration(config);
    RequestBuild(s);
    RequestInterstitial(engine, s);
}

void AdMob::RequestBuild(State& s) {
    eng::AdRequest request;
    // A stored consent of 1 adds "npa", which asks for non-personalised ads. Later loads reuse
    // this request, so a changed consent takes effect when the request is next built.
    if (SaveData::savedata_gdpr_consent() == 1) request.extras.emplace("npa", "1");
    s.request = std::move(request);
}

void AdMob::RequestInterstitial(eng::Engine& engine, State& s) {
    if (s.interstitial) {
        try {
            s.interstitial->destroy();
        } catch (...) {
            // An ad that cannot be destroyed is replaced all the same.
        }
        s.interstitial.reset();
    }
    s.interstitial = engine.get<eng::AdSdk>().create_interstitial(eng::build_settings().ad_unit_id);
    State* sp = &s;  // the interstitial, and so its events, never outlive the state
    s.interstitial->set_events({[sp] { HandleOnAdLoaded(*sp); },
                                [sp](const std::string&) { HandleOnAdFailedToLoad(*sp); },
                                [sp] { HandleOnAdOpened(*sp); }, [sp] { HandleOnAdClosed(*sp); }});
    // Premium users do not wait for the load. The slot is empty afterwards, so the later loaded or
    // failed event answers nobody.
    if (s.loadingHandler && SaveData::savedata_is_premium2()) call_once(s.loadingHandler, true);
    LoadInterstitial(s);
}

void AdMob::LoadInterstitial(State& s) {
    // An ad that is already loaded is kept and not requested again.
    if (s.interstitial && !s.interstitial->is_loaded()) s.interstitial->load(s.request);
}

void AdMob::HandleOnAdLoaded(State& s) {
    call_once(s.loadingHandler, true);
}

void AdMob::HandleOnAdFailedToLoad(State& s) {
    // No retry here; the next attempt comes when ShowInterstitial() finds no ad ready.
    call_once(s.loadingHandler, false);
}

void AdMob::HandleOnAdOpened(State&) {
    SaveData::premium_update();
}

void AdMob::HandleOnAdClosed(State& s) {
    call_once(s.interstitialHandler, true);
    LoadInterstitial(s);
}

void AdMob::Timeout(eng::Engine& engine) {
    // Does nothing if the wait was already answered. The load itself goes on, and an ad that
    // arrives late can still be shown.
    call_once(state(engine).loadingHandler, false);
}

void AdMob::ShowInterstitial(eng::Engine& engine, Handler handler) {
    State& s = state(engine);
    if (s.interstitial && s.interstitial->is_loaded()) {
        // Answers true at once without showing the ad, which stays loaded.
        if (SaveData::savedata_is_premium2()) {
            if (handler) handler(true);
            return;
        }
        // Stored before show(), because the closed event answers through this slot.
        s.interstitialHandler = std::move(handler);
        s.interstitial->show();
        return;
    }
    // The caller is told straight away instead of being kept waiting; the load started next may
    // serve a later call.
    if (handler) handler(false);
    LoadInterstitial(s);
}

void AdMob::ConsentReset(eng::Engine& engine) {
    // Back at 0, the stored answer no longer adds "npa" to a newly built request.
    SaveData::savedata_gdpr_consent(0);
    Consent::consent_reset(engine);
    engine.scenes().load("Openning");
    engine.scenes().unload("Main");
}

void AdMob::DeleteBanner(eng::Engine&) {}

}  // namespace game
