/*
 * Runs the ad wrapper against a scripted ad SDK, so a test decides when a load ends and whether it
 * worked. A test starts the wrapper with a recording handler, finishes the load through the SDK,
 * runs a frame to deliver the completion, and compares the handler's answers with the SDK's
 * counters. Consent and cool-down are read through static save data, which the fixture attaches to
 * its engine and detaches afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/CoreTestUtil.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/host/ScriptedAdSdk.h"
#include "engine/host/ScriptedHostBridge.h"
#include "game/model/ModelStorage.h"
#include "game/model/SaveData.h"
#include "game/startup/AdMob.h"

namespace game {
namespace {

using eng::ScriptedAdSdk;

// Every result a one-shot handler was given, in order.
struct Results {
    std::vector<bool> got;
    // The lambda keeps a pointer to this object, so a Results must outlive the last answer the
    // wrapper may give it.
    AdMob::Handler handler() {
        return [this](bool r) { got.push_back(r); };
    }
};

class AdMobTest : public eng::test::EngineTest {
  protected:
    AdMobTest() : sdk_(engine_.get<ScriptedAdSdk>()) {
        // Save data is static and needs this storage before a test reads or writes consent.
        attach_model_storage(engine_);
        engine_.scenes().register_scene("Openning", [](eng::Scene&) {});
        engine_.scenes().register_scene("Main", [](eng::Scene&) {});
    }
    // Runs before the base class destroys the engine, so the static save data lets go while its
    // storage still exists.
    ~AdMobTest() override { SaveData::detach(); }

    void frame() { engine_.run_frames(1); }
    // Starts the wrapper and lets the SDK's start completion arrive.
    void start(Results& r) {
        AdMob::Start(engine_, r.handler());
        frame();
    }
    void load_ad() {
        // A failed ASSERT leaves this helper only; the calling test runs on.
        ASSERT_TRUE(sdk_.finish_load(true));
        frame();
    }
    // The cast is unchecked and relies on the engine running on a manual clock. No frame is run
    // here.
    void wait_seconds(double s) { static_cast<eng::ManualClock&>(engine_.clock()).advance(s); }

    ScriptedAdSdk& sdk_;
};

TEST_F(AdMobTest, RequestCarriesNpaOnlyForNonPersonalisedConsent) {
    // Consent 1 alone adds the extra; 7 shows that a value outside the usual ones is not treated
    // like 1.
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {7, false}};
    for (const auto& [consent, npa] : cases) {
        SaveData::savedata_gdpr_consent(consent);
        Results r;
        start(r);
        ASSERT_FALSE(sdk_.load_requests().empty());
        // Each round starts the wrapper again, so the last request is the one made under the
        // consent just set.
        const auto& extras = sdk_.load_requests().back().extras;
        if (npa) {
            EXPECT_EQ(extras, (std::map<std::string, std::string>{{"npa", "1"}})) << consent;
        } else {
            EXPECT_TRUE(extras.empty()) << consent;
        }
    }
}

TEST_F(AdMobTest, StartSetsTestDevicesAndKeepsTheRestOfTheConfiguration) {
    eng::AdRequestConfiguration before;
    // These two values would be lost if the start built a fresh configuration instead of changing
    // the current one.
    before.tag_for_child_directed_treatment = 1;
    before.max_ad_content_rating = "G";
    sdk_.set_request_configuration(before);
    Results r;
    start(r);
    const auto config = sdk_.request_configuration();
    EXPECT_EQ(config.test_device_ids, eng::build_settings().test_device_ids);
    EXPECT_EQ(config.tag_for_child_directed_treatment, 1);
    EXPECT_EQ(config.max_ad_content_rating, "G");
    EXPECT_EQ(sdk_.created_units(), std::vector<std::string>{eng::build_settings().ad_unit_id});

    // A second start replaces the interstitial.
    start(r);
    // Two units created and one destroyed: the old interstitial is released, not left beside the
    // new one.
    EXPECT_EQ(sdk_.destroy_calls(), 1);
    EXPECT_EQ(sdk_.created_units().size(), 2u);
}

TEST_F(AdMobTest, LoadingHandlerIsCalledOnce) {
    struct Case {
        const char* name;
        std::function<void()> first, second;
        bool result;
    };
    auto loaded = [this] { load_ad(); };
    auto failed = [this] {
        sdk_.finish_load(false);
        frame();
    };
    // Called directly, so the order of time-out and load is fixed by the case and not by the
    // clock.
    auto timeout = [this] { AdMob::Timeout(engine_); };
    const Case cases[] = {
        {"loaded, then time-out", loaded, timeout, true},
        {"failed, then time-out", failed, timeout, false},
        {"time-out, then loaded", timeout, loaded, false},
        {"time-out twice", timeout, timeout, false},
    };
    for (const auto& c : cases) {
        Results r;
        start(r);
        // Starting alone gives no answer; the handler waits for a load result or a time-out.
        EXPECT_TRUE(r.got.empty()) << c.name;
        c.first();
        c.second();
        // The first event decides. With "time-out, then loaded" the list is {false} and the later
        // load adds no true.
        EXPECT_EQ(r.got, std::vector<bool>{c.result}) << c.name;
    }
}

TEST_F(AdMobTest, ShowWithNothingLoadedAnswersFalseAndLoadsAgain) {
    Results before_start;
    AdMob::ShowInterstitial(engine_, before_start.handler());
    EXPECT_EQ(before_start.got, std::vector<bool>{false}) << "no SDK yet: no ad, no crash";
    AdMob::ShowInterstitial(engine_, nullptr);

    Results r;
    start(r);
    sdk_.finish_load(false);
    frame();
    // Counted after the failed load, so the one extra request below comes from the show call.
    const size_t loads = sdk_.load_requests().size();
    Results shown;
    AdMob::ShowInterstitial(engine_, shown.handler());
    EXPECT_EQ(shown.got, std::vector<bool>{false});
    EXPECT_EQ(sdk_.load_requests().size(), loads + 1);
    EXPECT_EQ(sdk_.show_calls(), 0);
}

TEST_F(AdMobTest, CoolDownAfterAnOpenedAdAndAnAdAgainAfter601Seconds) {
    Results r;
    start(r);
    load_ad();

    // The ad is shown; its opening starts the cool-down, its closing tells the caller and
    // loads the next one.
    Results shown;
    AdMob::ShowInterstitial(engine_, shown.handler());
    EXPECT_EQ(sdk_.show_calls(), 1);
    frame();
    // The cool-down shows up as this flag once the ad has opened, while the caller still waits for
    // the closing.
    EXPECT_TRUE(SaveData::savedata_is_premium2());
    EXPECT_TRUE(shown.got.empty());
    const size_t loads = sdk_.load_requests().size();
    sdk_.close_ad();
    frame();
    EXPECT_EQ(shown.got, std::vector<bool>{true});
    EXPECT_EQ(sdk_.load_requests().size(), loads + 1);
    load_ad();

    // Within the cool-down: true at once, nothing shown.
    wait_seconds(500);
    Results cooling;
    AdMob::ShowInterstitial(engine_, cooling.handler());
    EXPECT_EQ(cooling.got, std::vector<bool>{true});
    EXPECT_EQ(sdk_.show_calls(), 1);

    // A new start during the cool-down does not wait for an ad.
    Results waiting;
    AdMob::Start(engine_, waiting.handler());
    frame();
    EXPECT_EQ(waiting.got, std::vector<bool>{true});

    // 601 s after the opening the next ad shows.
    load_ad();
    // 500 + 101 = 601 s since the opening, so the cool-down has run out and the show count goes
    // from 1 to 2.
    wait_seconds(101);
    AdMob::ShowInterstitial(engine_, nullptr);
    EXPECT_EQ(sdk_.show_calls(), 2);
}

TEST_F(AdMobTest, ConsentResetForgetsAndReturnsToTheOpening) {
    engine_.scenes().load("Main");
    frame();
    SaveData::savedata_gdpr_consent(2);
    const int flushes = engine_.prefs().flush_count();
    AdMob::ConsentReset(engine_);
    EXPECT_EQ(SaveData::savedata_gdpr_consent(), 0);
    EXPECT_GT(engine_.prefs().flush_count(), flushes);
    EXPECT_EQ(engine_.get<eng::ScriptedHostBridge>().count("consent_reset"), 1);
    // The reset only asks for the scene change; it takes effect with this frame.
    frame();
    EXPECT_EQ(engine_.scenes().active_scene_name(), "Openning");
    EXPECT_FALSE(engine_.scenes().is_loaded("Main"));
    // Nothing is checked afterwards: the call just has to return without a banner having been made
    // here.
    AdMob::DeleteBanner(engine_);
}

}  // namespace
}  // namespace game
