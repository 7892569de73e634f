/*
 * Drives the pause menu over a running game: a test starts "Main", opens the menu, works its
 * controls by node name and checks the clock, the volume, the stored settings and the balls. The
 * clock and the settings are often checked straight after a click, but the menu is a scene of its
 * own, so whether it has gone is checked only after a frame or more. Settings that a run should
 * start with go in before `start_main`. Whether closing restarted the run shows in the ball nodes,
 * since a restart makes new ones.
 */
#include "engine/core/Background.h"
#include "engine/host/ScriptedAdSdk.h"
#include "engine/input/Keys.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/image/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "game/play/CanvasMenu.h"
#include "game/play/MenuButtonController.h"
#include "game/startup/AdMob.h"
#include "game/ui/CanvasDialogSave.h"
#include "play_scenario.h"

namespace game::test {
namespace {

class PlayMenu : public PlayScenario {
  protected:
    explicit PlayMenu(eng::Platform platform = eng::Platform::Desktop) : PlayScenario(platform) {}
    // Pausing is part of the click itself, so clock and volume are checked before any frame runs;
    // the two frames after it let the menu scene load. A failed ASSERT leaves only this helper,
    // and the calling test goes on.
    void open_menu() {
        ASSERT_TRUE(click("Button_Menu"));
        EXPECT_EQ(time_scale(), 0.0f);
        EXPECT_EQ(volume(), 0.0f);
        frames(2);
        ASSERT_TRUE(menu_open());
    }
    CanvasMenu& menu() {
        return *engine_.scenes().find("Canvas_Menu")->get_component<CanvasMenu>();
    }
    // Needs the menu open and the name of a node that carries a Toggle, as neither lookup is
    // checked for null.
    eng::Toggle& toggle(const std::string& name) {
        return *engine_.scenes().find(name)->get_component<eng::Toggle>();
    }
    std::string shown_count() { return label("Canvas_Menu", "Text_BallCount"); }
    // The first ball of the run, to tell a restart from none.
    eng::Node* first_ball() { return game().ballobj.at(0); }
};

TEST_F(PlayMenu, OpensPausedAndClosesBackToPlayWithoutRestart) {
    SaveData::savedata_ball_set(2);
    start_main();
    // Kept for its address only: the same node after closing means that no restart took place.
    eng::Node* before = first_ball();
    open_menu();
    EXPECT_EQ(shown_count(), "2");
    EXPECT_FALSE(toggle("Toggle_Sound").is_on());
    EXPECT_FALSE(toggle("Toggle_FPS").is_on());
    EXPECT_FALSE(
        engine_.scenes().find("Canvas_Menu")->find_child("Panel/Button_Reward")->active_self());
    // Paused: the balls hold still.
    const eng::Vec3 p = first_ball()->position();
    // Frames go on being run while the time scale is 0, so a ball that was still simulated would
    // have moved by now.
    frames(10);
    EXPECT_TRUE(eng::approx_equal(first_ball()->position(), p));

    // No interstitial is ready: play resumes at once.
    ASSERT_TRUE(click("Button_Back"));
    // Time and sound come back within the click, before the frame that takes the menu scene away.
    EXPECT_EQ(time_scale(), 1.0f);
    EXPECT_EQ(volume(), 1.0f);
    frames(1);
    EXPECT_FALSE(menu_open());
    EXPECT_EQ(first_ball(), before);
}

TEST_F(PlayMenu, ClickOnTheDimmedGameClosesTheMenu) {
    start_main();
    open_menu();
    ASSERT_TRUE(click("menu_bg"));
    frames(1);
    EXPECT_FALSE(menu_open());
    EXPECT_EQ(time_scale(), 1.0f);
}

TEST_F(PlayMenu, BallCountStaysWithinOneToNine) {
    start_main();
    open_menu();
    // From the initial one ball, eight clicks reach nine and the last two must change nothing. The
    // twelve down are alike: eight reach one and four are left over. The buttons still accept
    // clicks at either limit.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(click("Button_Ball_Plus"));
    EXPECT_EQ(shown_count(), "9");
    EXPECT_EQ(SaveData::savedata_ball_count(), 9);
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(click("Button_Ball_Minus"));
    EXPECT_EQ(shown_count(), "1");
    EXPECT_EQ(SaveData::savedata_ball_count(), 1);
}

TEST_F(PlayMenu, ChangedBallCountRestartsTheRunOnClose) {
    start_main();
    open_menu();
    ASSERT_TRUE(click("Button_Ball_Plus"));
    ASSERT_TRUE(click("Button_Ball_Plus"));
    ASSERT_TRUE(click("Button_Back"));
    frames(1);
    // One ball and two clicks make three. The nodes in the scene and the controller's list are
    // both counted, so a ball left over from the old run would show.
    EXPECT_EQ(ball_count(), 3u);
    EXPECT_EQ(game().ballobj.size(), 3u);
}

TEST_F(PlayMenu, SettingsChangedAndChangedBackDoNotRestart) {
    SaveData::savedata_ball_set(3);
    start_main();
    eng::Node* before = first_ball();
    open_menu();
    // Restarting depends on the settings at closing compared with those at opening, not on whether
    // anything was clicked: here the count goes 3, 4, 3 and the sound off, on, off.
    ASSERT_TRUE(click("Button_Ball_Plus"));
    ASSERT_TRUE(click("Button_Ball_Minus"));
    ASSERT_TRUE(click("Toggle_Sound"));
    EXPECT_TRUE(SaveData::savedata_check_sound());
    ASSERT_TRUE(click("Toggle_Sound"));
    EXPECT_FALSE(SaveData::savedata_check_sound());
    ASSERT_TRUE(click("Button_Back"));
    frames(1);
    EXPECT_EQ(first_ball(), before);
}

TEST_F(PlayMenu, SoundSwitchIsStoredAtOnceAndTheNewRunHearsIt) {
    start_main();
    open_menu();
    ASSERT_TRUE(click("Toggle_Sound"));
    // Read while the menu is still open, so the value cannot come from the closing or from the
    // restart.
    EXPECT_EQ(prefs().get_int("check_sound"), 1);
    ASSERT_TRUE(click("Button_Back"));
    frames(1);
    std::vector<eng::AudioSource*> sources;
    // The ball is fetched only now, because the restart has replaced the one that was there
    // before.
    first_ball()->get_components_in_children(sources);
    ASSERT_FALSE(sources.empty());
    EXPECT_TRUE(sources[0]->enabled());
}

TEST_F(PlayMenu, FrameRateSwitchRestartsWithTheReadOutsOn) {
    start_main();
    // With the switch off at the start no read-outs are made, and the static pointer stays null.
    EXPECT_EQ(CanvasScript::_fps, nullptr);
    open_menu();
    ASSERT_TRUE(click("Toggle_FPS"));
    EXPECT_EQ(prefs().get_int("check_fps"), 1);
    ASSERT_TRUE(click("Button_Back"));
    // No frame has run since the click: the restart builds the read-outs before the click returns.
    EXPECT_NE(CanvasScript::_fps, nullptr);
    EXPECT_NE(CanvasScript::_spd, nullptr);
    seconds(2);
    // `rfind` with position 0 can match only at the very front, so this tests that the text starts
    // with "fps=".
    EXPECT_EQ(label("Text_FPS", "Value").rfind("fps=", 0), 0u);
}

TEST_F(PlayMenu, InterstitialHoldsPlayUntilItCloses) {
    start_main();
    AdMob::Start(engine_, [](bool) {});
    frames(1);
    // The ad has to be loaded before the menu closes; with none ready, play would resume at once
    // and nothing would be shown.
    ASSERT_TRUE(sdk_.finish_load(true));
    frames(1);
    open_menu();
    ASSERT_TRUE(click("Button_Back"));
    frames(2);
    EXPECT_EQ(sdk_.show_calls(), 1);
    EXPECT_FALSE(menu_open());
    // The menu is already gone, so it is the open ad alone that keeps the game paused.
    EXPECT_EQ(time_scale(), 0.0f);
    ASSERT_TRUE(sdk_.close_ad());
    frames(1);
    EXPECT_EQ(time_scale(), 1.0f);
    EXPECT_EQ(volume(), 1.0f);
}

TEST_F(PlayMenu, CourseButtonsCloseTheMenuFirst) {
    store_course(0, 2);
    start_main();
    // Set after the start, so the setting says slot 0 while the built-in course is running; the
    // button has to bring it back to -1, the value for the built-in course.
    SaveData::savedata_current_course(0);
    open_menu();
    ASSERT_TRUE(click("Button_LoadInitial"));
    frames(1);
    EXPECT_FALSE(menu_open());
    EXPECT_EQ(SaveData::savedata_current_course(), -1);

    open_menu();
    ASSERT_TRUE(click("Button_Load"));
    frames(2);
    EXPECT_FALSE(menu_open());
    EXPECT_TRUE(engine_.scenes().is_loaded("DialogSave"));
    // The menu has closed, yet time stands still, because the load dialog holds the game paused in
    // its turn.
    EXPECT_EQ(time_scale(), 0.0f);
}

// The load dialog pictures what each slot holds; a broken picture changes nothing else.
TEST_F(PlayMenu, LoadDialogShowsSlotPicturesAndLoadsTheChosenSlot) {
    eng::Image thumbnail(320, 240, 3);
    store_course(0, 2);
    eng::write_jpeg(thumbnail, CourceData::thumbnail_path(0));
    store_course(1, 3);
    // Slot 1 gets a playable course with plain text where its JPEG belongs, so only the decoding
    // of the picture can fail.
    eng::write_file_atomically(CourceData::thumbnail_path(1), "not a picture");
    start_main();
    open_menu();
    ASSERT_TRUE(click("Button_Load"));
    frames(2);
    ASSERT_TRUE(engine_.scenes().is_loaded("DialogSave"));
    engine_.background().drain();  // the pictures come in as they are decoded

    auto part = [this](int slot, const char* name) {
        // Slots count from 0 but the rows from 1: slot 1 is "ToggleSlot2".
        eng::Node* row = CanvasDialogSave::search("ToggleSlot" + std::to_string(slot + 1));
        return row ? row->find_child(name) : nullptr;
    };
    auto* picture = part(0, "Picture")->get_component<eng::UiImage>();
    ASSERT_NE(picture->picture, nullptr);
    EXPECT_EQ(picture->picture->width(), 320);
    EXPECT_FALSE(part(0, "Placeholder")->active_self());
    auto caption = [&part](int slot) {
        return part(slot, "Placeholder")->get_component_in_children<eng::Text>()->text();
    };
    // The captions tell two cases apart: slot 1 holds a course whose picture cannot be read, slot
    // 2 holds no course.
    EXPECT_EQ(caption(1), "No picture");
    EXPECT_EQ(caption(2), "Empty");

    ASSERT_TRUE(click("ToggleSlot2"));
    ASSERT_TRUE(click("Button_OK"));
    frames(2);
    EXPECT_FALSE(engine_.scenes().is_loaded("DialogSave"));
    EXPECT_EQ(SaveData::savedata_current_course(), 1);
    // Three cameras were stored in slot 1 and two in slot 0, so the count shows which course was
    // loaded.
    EXPECT_EQ(game().camera_param.size(), 3u);
    EXPECT_EQ(engine_.log().count(eng::LogLevel::Error), 0);
}

TEST_F(PlayMenu, EditorButtonOpensTheEditorInPlaceOfPlay) {
    start_main();
    open_menu();
    ASSERT_TRUE(click("Button_EditMode"));
    frames(2);
    EXPECT_FALSE(menu_open());
    EXPECT_EQ(engine_.scenes().active_scene_name(), "Edit");
    EXPECT_FALSE(engine_.scenes().is_loaded("Main"));
    // The pause must not outlast the menu, or the editor would start with time stopped and no
    // sound.
    EXPECT_EQ(time_scale(), 1.0f);
    EXPECT_EQ(volume(), 1.0f);
}

TEST_F(PlayMenu, ConsentResetGoesBackToTheOpening) {
    SaveData::savedata_gdpr_consent(2);
    start_main();
    open_menu();
    ASSERT_TRUE(click("Button_Consent_Reset"));
    frames(1);
    EXPECT_EQ(SaveData::savedata_gdpr_consent(), 0);
    EXPECT_EQ(host_.count("consent_reset"), 1);
    EXPECT_EQ(engine_.scenes().active_scene_name(), "Openning");
    EXPECT_FALSE(engine_.scenes().is_loaded("Main"));
}

TEST_F(PlayMenu, ExitQuits) {
    start_main();
    open_menu();
    ASSERT_TRUE(click("Button_Exit"));
    EXPECT_TRUE(engine_.quit_requested());
}

TEST_F(PlayMenu, TapOnThePausedGameClosesTheMenuAndKeepsTheHud) {
    start_main();
    open_menu();
    game().onTap();
    frames(1);
    EXPECT_FALSE(menu_open());
    // The menu uses up the tap, so the HUD stays as it was.
    EXPECT_TRUE(game().ui_visible);
    EXPECT_TRUE(hud_shown("Button_view_change"));
}

TEST_F(PlayMenu, UnknownControlNamesAreSceneErrors) {
    start_main();
    open_menu();
    auto& buttons = *engine_.scenes().find("Canvas_Menu")->get_component<MenuButtonController>();
    // This button is hidden in the menu but its name is known, so it passes without an error; the
    // name below it is not known and throws.
    EXPECT_NO_THROW(buttons.OnClick("Button_Reward"));
    try {
        buttons.OnClick("Button_Nothing");
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Not implemented!! : Button_Nothing");
    }
    EXPECT_TRUE(menu_open());
}

// Differs from its base only in the platform, which decides what the Escape key does.
class PlayMenuOnPhone : public PlayMenu {
  protected:
    PlayMenuOnPhone() : PlayMenu(eng::Platform::Android) {}
};

TEST_F(PlayMenuOnPhone, BackKeyLeavesForHomeWhilePlayingAndClosesTheMenuWhenPaused) {
    start_main();
    script().key(eng::Key::Escape);
    play_script();
    frames(1);
    EXPECT_EQ(host_.count("go_home"), 1);
    EXPECT_TRUE(engine_.scenes().is_loaded("Main"));

    open_menu();
    script().key(eng::Key::Escape);
    play_script();
    frames(1);
    EXPECT_FALSE(menu_open());
    // Still 1 from the first press: the open menu took the second one, and the game did not leave
    // for home again.
    EXPECT_EQ(host_.count("go_home"), 1);
    EXPECT_EQ(time_scale(), 1.0f);
}

TEST_F(PlayMenu, BackKeyOnADesktopDoesNothing) {
    start_main();
    open_menu();
    script().key(eng::Key::Escape);
    play_script();
    frames(1);
    // The same key that closes the menu on the phone leaves it open here.
    EXPECT_TRUE(menu_open());
    EXPECT_EQ(host_.count("go_home"), 0);
}

}  // namespace
}  // namespace game::test
