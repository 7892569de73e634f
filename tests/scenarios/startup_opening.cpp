/*
 * Follows the opening scene from the stored consent, through the ad request and its time-out, to
 * the tap that leads to the main scene. A scripted ad SDK and a recording host stand in for the
 * outside world, so tests set the stored answer and the ad outcome before open(), then advance
 * time or frames and count the calls made. The counters run on through a test, which is why
 * several checks compare with a number noted just before the step.
 */
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/UiImage.h"
#include "game/startup/AdMob.h"
#include "startup_scenario.h"

namespace game::test {
namespace {

TEST_F(StartupScenario, ConsentIsAskedOnlyWhileUnanswered) {
    for (int stored : {0, 1, 2}) {
        SaveData::savedata_gdpr_consent(stored);
        host_.clear();
        // The SDK's count is not reset between the passes as the host's is, so each pass checks
        // the increase: none for 0, one for 1 and for 2.
        const int starts = sdk_.start_calls();
        open();
        ASSERT_NE(opening(), nullptr);
        EXPECT_TRUE(shown("TextLoading"));
        EXPECT_FALSE(shown("TextPushStart"));
        EXPECT_EQ(host_.count("consent_exec"), stored == 0 ? 1 : 0) << stored;
        EXPECT_EQ(sdk_.start_calls(), starts + (stored == 0 ? 0 : 1)) << stored;
    }
}

TEST_F(StartupScenario, TheAnswerIsStoredAndStartsTheAds) {
    open();
    ASSERT_EQ(host_.last("consent_exec")->args,
              (std::vector<std::string>{"Script", "ConsentResult"}));
    // Twice the five seconds after which the title otherwise invites the tap, so a time-out
    // running behind the question would show.
    seconds(10);
    EXPECT_EQ(sdk_.start_calls(), 0) << "no ads before the answer, and no time-out either";
    EXPECT_FALSE(shown("TextPushStart"));

    host_.answer_consent("1");
    engine_.run_frames(2);
    EXPECT_EQ(SaveData::savedata_gdpr_consent(), 1);
    // A second reader of the same file sees only what has reached the disk, not the value held in
    // memory.
    eng::Preferences reread(engine_.prefs().file(), engine_.log());
    EXPECT_EQ(reread.get_int("gdpr_consent"), 1) << "flushed";
    EXPECT_EQ(sdk_.start_calls(), 1);
    ASSERT_FALSE(sdk_.load_requests().empty());
    // Answer 1 means not personalised, which goes out with the ad request as npa = "1"; answer 2
    // sends no extras.
    EXPECT_EQ(sdk_.load_requests().back().extras.at("npa"), "1");
}

TEST_F(StartupScenario, AnAnswerThatIsNoNumberIsAskedAgain) {
    open();
    // "2.5" and "1 2" begin with a valid number, so a parser that stopped at the first odd
    // character would accept them. The opening asks once and each of the four asks again, five
    // times in all.
    for (const char* junk : {"yes", "", "2.5", "1 2"}) {
        const int asked = host_.count("consent_exec");
        host_.answer_consent(junk);
        engine_.run_frames(1);
        EXPECT_EQ(host_.count("consent_exec"), asked + 1) << junk;
        EXPECT_EQ(SaveData::savedata_gdpr_consent(), 0) << junk;
        EXPECT_EQ(sdk_.start_calls(), 0) << junk;
    }
    host_.answer_consent("2");
    engine_.run_frames(2);
    EXPECT_EQ(SaveData::savedata_gdpr_consent(), 2);
    EXPECT_TRUE(sdk_.load_requests().back().extras.empty()) << "personalised: no npa";

    // A late second answer changes nothing.
    host_.answer_consent("1");
    engine_.run_frames(1);
    EXPECT_EQ(SaveData::savedata_gdpr_consent(), 2);
    EXPECT_EQ(sdk_.start_calls(), 1);
}

TEST_F(StartupScenario, NoAdWithinFiveSecondsInvitesTheTapAnyway) {
    SaveData::savedata_gdpr_consent(2);
    open();
    // 4.8 s and then 0.4 s more stop on either side of the limit, at 4.8 and 5.2 s.
    seconds(4.8);
    EXPECT_TRUE(shown("TextLoading"));
    EXPECT_FALSE(shown("TextPushStart"));
    seconds(0.4);
    EXPECT_FALSE(shown("TextLoading"));
    EXPECT_TRUE(shown("TextPushStart"));
    // The main scene's load has already been started here, but it must not take over before the
    // tap.
    ASSERT_TRUE(opening()->asyncScene);
    EXPECT_FALSE(in_main()) << "held back until the tap";

    // Nothing to show: the tap goes straight on (and asks for the next ad).
    const size_t loads = sdk_.load_requests().size();
    EXPECT_TRUE(tap());
    EXPECT_EQ(sdk_.load_requests().size(), loads + 1);
    tap();
    // The count staying at one more than before shows that the second tap neither asks for an ad
    // nor starts the change of scene again.
    EXPECT_EQ(sdk_.load_requests().size(), loads + 1) << "a second tap does nothing";
    EXPECT_EQ(sdk_.show_calls(), 0);
    engine_.run_frames(2);
    EXPECT_TRUE(in_main());
    EXPECT_NE(engine_.scenes().find("MainMarker"), nullptr);
    EXPECT_FALSE(engine_.scenes().is_loaded("Openning"));
}

TEST_F(StartupScenario, ALoadedAdIsShownOnTheTapAndMainWaitsForItsClose) {
    SaveData::savedata_gdpr_consent(2);
    // Set before open(), since the opening requests its ad from there on.
    sdk_.load_outcome = eng::ScriptedAdSdk::LoadOutcome::Loaded;
    open();
    engine_.run_frames(3);
    EXPECT_TRUE(shown("TextPushStart")) << "the ad is ready well before the time-out";
    eng::UiImage* mask = engine_.scenes().find("mask")->get_component<eng::UiImage>();
    EXPECT_EQ(mask->color.a, 0.0f);

    EXPECT_TRUE(tap());
    EXPECT_EQ(sdk_.show_calls(), 1);
    EXPECT_FALSE(shown("logo"));
    EXPECT_FALSE(shown("TextPushStart"));
    // The mask was fully transparent until the tap; now it is opaque black and hides the title.
    EXPECT_EQ(mask->color, eng::Color::black());
    const size_t loads = sdk_.load_requests().size();
    tap();
    EXPECT_EQ(sdk_.show_calls(), 1) << "a second tap does nothing";
    EXPECT_EQ(sdk_.load_requests().size(), loads);

    seconds(3);
    EXPECT_FALSE(in_main()) << "the ad is still on screen";
    // While the ad is up neither scene counts as loaded: the opening has gone and the main scene
    // waits for close_ad().
    EXPECT_FALSE(engine_.scenes().is_loaded("Openning"));
    EXPECT_TRUE(SaveData::savedata_is_premium2()) << "the opening started the cool-down";
    sdk_.close_ad();
    engine_.run_frames(2);
    EXPECT_TRUE(in_main());
}

TEST_F(StartupScenario, DuringTheCoolDownTheTapShowsNoAdAnd601sLaterItDoes) {
    SaveData::savedata_gdpr_consent(2);
    // Starts the cool-down by hand, as an earlier opening would have done.
    SaveData::premium_update();
    open();
    engine_.run_frames(2);
    EXPECT_TRUE(shown("TextPushStart")) << "no wait for an ad during the cool-down";
    ASSERT_TRUE(tap());
    engine_.run_frames(2);
    EXPECT_EQ(sdk_.show_calls(), 0);
    EXPECT_TRUE(in_main());

    // 601 s after that opening, the next start shows an ad again.
    static_cast<eng::ManualClock&>(engine_.clock()).advance(601);
    // Only now is an ad made available, after the clock has passed the cool-down. The wait is
    // skipped by moving the manual clock, without running frames.
    sdk_.load_outcome = eng::ScriptedAdSdk::LoadOutcome::Loaded;
    open();
    engine_.run_frames(3);
    ASSERT_TRUE(shown("TextPushStart"));
    ASSERT_TRUE(tap());
    EXPECT_EQ(sdk_.show_calls(), 1);
}

TEST_F(StartupScenario, ConsentResetComesBackToTheOpeningAndAsksAgain) {
    SaveData::savedata_gdpr_consent(1);
    open();
    // Past the five-second limit, so the tap is accepted though no ad was loaded.
    seconds(5.5);
    ASSERT_TRUE(tap());
    engine_.run_frames(2);
    ASSERT_TRUE(in_main());

    AdMob::ConsentReset(engine_);
    engine_.run_frames(2);
    EXPECT_EQ(engine_.scenes().active_scene_name(), "Openning");
    EXPECT_FALSE(engine_.scenes().is_loaded("Main"));
    EXPECT_EQ(host_.count("consent_reset"), 1);
    // The first opening had a stored answer and asked nothing, so this one request can only come
    // from the opening after the reset.
    EXPECT_EQ(host_.count("consent_exec"), 1) << "asked again";
    EXPECT_TRUE(shown("TextLoading"));
}

}  // namespace
}  // namespace game::test
