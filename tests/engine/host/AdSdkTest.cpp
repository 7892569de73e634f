/*
 * Steps two ad SDKs by hand and checks which events an interstitial reports and when. In
 * ScriptedAdSdk the test decides how a load ends; DesktopAdSdk either refuses ads or plays a demo
 * one against a clock the test supplies. Both hold events back until begin_frame, so each test
 * acts, calls begin_frame and then reads what was heard.
 */
#include <gtest/gtest.h>

#include "engine/host/DesktopAdSdk.h"
#include "engine/host/ScriptedAdSdk.h"

namespace eng {
namespace {

// What an interstitial reported, in order.
struct Heard {
    std::vector<std::string> events;
    // The handlers point back at this object, so it has to outlive any event they may still
    // receive. Their order is loaded, failed, opening, closed.
    InterstitialEvents handlers() {
        return {[this] { events.push_back("loaded"); },
                [this](const std::string& r) { events.push_back("failed:" + r); },
                [this] { events.push_back("opening"); }, [this] { events.push_back("closed"); }};
    }
};

TEST(ScriptedAdSdk, EventsArriveOnTheNextFrameAndStopAfterDestroy) {
    ScriptedAdSdk sdk;
    int started = 0;
    sdk.start([&] { ++started; });
    EXPECT_EQ(started, 0);
    sdk.begin_frame();
    EXPECT_EQ(started, 1);

    sdk.set_request_configuration({{"device-a"}, 1, "G"});
    EXPECT_EQ(sdk.request_configuration().test_device_ids, std::vector<std::string>{"device-a"});

    Heard heard;
    auto ad = sdk.create_interstitial("unit");
    ad->set_events(heard.handlers());
    ad->load({{{"npa", "1"}}});
    EXPECT_EQ(sdk.load_requests().back().extras.at("npa"), "1");
    ASSERT_TRUE(sdk.finish_load(true));
    EXPECT_FALSE(ad->is_loaded()) << "loaded with the event, not before";
    sdk.begin_frame();
    EXPECT_TRUE(ad->is_loaded());
    ad->show();
    // The close is accepted in the same frame as the show, so one begin_frame delivers "opening"
    // and "closed" together, in that order.
    EXPECT_TRUE(sdk.close_ad());
    EXPECT_FALSE(sdk.close_ad()) << "closed once";
    sdk.begin_frame();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opening", "closed"}));

    // The failure is already queued when the ad is destroyed, and delivery has to drop it.
    ad->load({});
    sdk.finish_load(false, "no fill");
    ad->destroy();
    sdk.begin_frame();
    EXPECT_EQ(heard.events.back(), "closed") << "a destroyed ad reports nothing";
    EXPECT_EQ(sdk.destroy_calls(), 1);

    // An ad whose object is gone before its event runs is not touched.
    auto gone = sdk.create_interstitial("unit");
    gone->set_events(heard.handlers());
    gone->load({});
    sdk.finish_load(false);
    gone.reset();
    sdk.begin_frame();
    EXPECT_EQ(heard.events.size(), 3u);
}

TEST(ScriptedAdSdk, AHandlerMayDestroyItsOwnAd) {
    ScriptedAdSdk sdk;
    // With an outcome preset, the load settles by itself and needs no finish_load.
    sdk.load_outcome = ScriptedAdSdk::LoadOutcome::Failed;
    std::unique_ptr<InterstitialAd> ad = sdk.create_interstitial("unit");
    bool failed = false;
    ad->set_events({{},
                    [&](const std::string&) {
                        // The flag is set before the reset, which deletes the ad in the middle of
                        // its own event. The SDK must not touch the ad once the handler returns.
                        failed = true;
                        ad.reset();
                    },
                    {},
                    {}});
    ad->load({});
    sdk.begin_frame();
    EXPECT_TRUE(failed);
    EXPECT_EQ(ad, nullptr);
}

TEST(DesktopAdSdk, NoneFailsAtOnce) {
    DesktopAdSdk sdk(DesktopAdSdk::Mode::None, [] { return 0.0; });
    Heard heard;
    auto ad = sdk.create_interstitial("unit");
    ad->set_events(heard.handlers());
    ad->load({});
    // Showing an ad that never loaded adds no "opening"; the load failure stays the sole event.
    ad->show();
    sdk.begin_frame();
    EXPECT_EQ(heard.events, std::vector<std::string>{"failed:no ad network on this computer"});
    EXPECT_FALSE(ad->is_loaded());
}

class FakeCard : public AdPlaceholderUi {
  public:
    // Keeps the close callback, so the test decides when the player shuts the card.
    std::function<void()> closed;
    void show_ad_placeholder(std::function<void()> c) override { closed = std::move(c); }
};

TEST(DesktopAdSdk, DemoLoadsAfterTheDelayAndClosesWithTheCard) {
    double now = 10.0;
    // The clock reads now by reference, so raising now is all it takes to let time pass.
    DesktopAdSdk sdk(DesktopAdSdk::Mode::Demo, [&] { return now; });
    FakeCard card;
    sdk.set_ui(&card);
    Heard heard;
    auto ad = sdk.create_interstitial("unit");
    ad->set_events(heard.handlers());
    ad->load({});
    // This stops 0.1 s short of the delay; the 0.2 s added next goes 0.1 s past it.
    now += DesktopAdSdk::kDemoLoadSeconds - 0.1;
    sdk.begin_frame();
    EXPECT_FALSE(ad->is_loaded());
    now += 0.2;
    sdk.begin_frame();
    EXPECT_TRUE(ad->is_loaded());

    ad->show();
    sdk.begin_frame();
    // An assert, because calling an empty std::function below would throw.
    ASSERT_TRUE(card.closed);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opening"}));
    card.closed();
    // A second close of the same card must not report "closed" again.
    card.closed();
    sdk.begin_frame();
    EXPECT_EQ(heard.events, (std::vector<std::string>{"loaded", "opening", "closed"}));

    // Without a card the ad opens and closes at once; a destroyed ad's card is harmless.
    sdk.set_ui(nullptr);
    ad->load({});
    now += 2.0;
    sdk.begin_frame();
    ad->show();
    sdk.begin_frame();
    // Three events from the first showing and three more from this one: loaded, opening, closed.
    EXPECT_EQ(heard.events.size(), 6u);
    EXPECT_EQ(heard.events.back(), "closed");
}

}  // namespace
}  // namespace eng
