/*
 * Runs the HUD script in a headless engine and checks its frame rate, its speed labels and its
 * lookup of children by name, then the error a button raises without a dispatcher. The fixture
 * registers a small canvas scene, and loading it lets CanvasScript pick up its labels and publish
 * them through static pointers. The frame rate switch in SaveData is read from storage, so a test
 * that wants the labels sets it before load. Each simulated frame moves both the manual clock and
 * the engine, because the frame rate is measured in real time and not in game time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/CoreTestUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/model/ModelStorage.h"
#include "game/model/SaveData.h"
#include "game/play/BaseButtonController.h"
#include "game/play/CanvasScript.h"

namespace game {
namespace {

// The HUD's labels on a bare canvas, with a clock the test moves by hand.
class CanvasScriptTest : public testing::Test {
  protected:
    CanvasScriptTest() : engine_(eng::EngineConfig::headless(dir_.path() / "data")) {
        attach_model_storage(engine_);
        auto clock = std::make_unique<eng::ManualClock>();
        // The engine takes ownership of the clock in the next step, so the raw pointer is kept now
        // to move time by hand later.
        clock_ = clock.get();
        engine_.set_clock(std::move(clock));
        // This only registers the builder; the nodes are made on load, which leaves the tests room
        // to change settings or let time pass first.
        engine_.scenes().register_scene("Hud", [](eng::Scene& s) {
            eng::Node& canvas = s.create_node("Canvas");
            canvas.add_component<eng::Canvas>();
            // The starting text is not blank, so an empty label later proves that the script
            // cleared it.
            canvas.create_child("Text_FPS").add_component<eng::Text>("scene text");
            eng::Node& speed = canvas.create_child("Text_Speed");
            speed.add_component<eng::UiImage>();
            speed.create_child("Value").add_component<eng::Text>("");
            canvas.create_child("Text_Max").add_component<eng::Text>("");
            canvas.create_child("AdPanel");
            // Nested sits one level below the canvas's own children, for the test that search does
            // not go deeper.
            canvas.create_child("Group").create_child("Nested");
            canvas.add_component<CanvasScript>();
        });
    }
    ~CanvasScriptTest() override { SaveData::detach(); }

    void load() {
        engine_.scenes().load("Hud");
        // The script is given one frame to set itself up before the tests look at it.
        engine_.run_frames(1);
        hud_ = engine_.scenes().find("Canvas")->get_component<CanvasScript>();
    }
    // One frame that took `seconds` of real time.
    void frame(double seconds) {
        // The clock moves first, so the script sees the time at the end of this frame when it
        // updates.
        clock_->advance(seconds);
        engine_.frame(static_cast<float>(seconds));
    }
    std::string fps_text() const {
        return engine_.scenes().find("Text_FPS")->get_component<eng::Text>()->text();
    }
    // Starts a fresh count at the current moment.
    void restart_count() {
        hud_->dbgprint_init();
        // Without this the next reading would also cover the time before the restart and give too
        // low a rate.
        hud_->prevTime = static_cast<float>(clock_->real_seconds());
    }

    eng::test::TempDir dir_;
    eng::Engine engine_;
    eng::ManualClock* clock_ = nullptr;
    CanvasScript* hud_ = nullptr;
};

TEST_F(CanvasScriptTest, FrameRateIsFramesOverTheRealSecond) {
    SaveData::savedata_check_fps(true);
    load();
    // Each pass covers exactly one second, so the expected number is simply the count of frames:
    // 59 frames of 1/59 s read as 59.
    for (int frames : {60, 59, 30}) {
        restart_count();
        for (int i = 0; i < frames; ++i) frame(1.0 / frames);
        EXPECT_EQ(fps_text(), "fps=" + std::to_string(frames));
    }
    // Paused game time does not slow the count.
    engine_.time().set_time_scale(0.0f);
    restart_count();
    for (int i = 0; i < 60; ++i) frame(1.0 / 60.0);
    EXPECT_EQ(fps_text(), "fps=60");
}

TEST_F(CanvasScriptTest, FirstUpdateAveragesSinceTheAppStarted) {
    SaveData::savedata_check_fps(true);
    // The count is deliberately not restarted here: the first reading runs from time zero, which
    // gives 1 / 2.5 = 0.4.
    frame(2.0);  // two seconds pass before the HUD exists
    load();
    EXPECT_EQ(fps_text(), "");
    frame(0.5);
    EXPECT_EQ(fps_text(), "fps=0.4");  // one frame over the 2.5 s since the start
}

TEST_F(CanvasScriptTest, SwitchedOffTheLabelsStayBlankAndTheSpeedIsNotWritten) {
    load();
    EXPECT_EQ(fps_text(), "");
    // The pointer is static and outlives a scene, so null also shows that nothing from an earlier
    // HUD is left in it.
    EXPECT_EQ(CanvasScript::_fps, nullptr);
    // 200 frames are about 3.3 seconds, well past the one second after which a frame rate would be
    // written.
    for (int i = 0; i < 200; ++i) frame(1.0 / 60.0);
    EXPECT_EQ(fps_text(), "");
    // With the switch off the call must do nothing, and it must cope with labels that were not
    // picked up.
    CanvasScript::DrawSpeed(3.0f, 4.0f);
    EXPECT_EQ(engine_.scenes().find("Text_Max")->get_component<eng::Text>()->text(), "");
    EXPECT_FALSE(engine_.scenes().find("Text_Speed")->get_component<eng::UiImage>()->visible);
}

TEST_F(CanvasScriptTest, SpeedIsWrittenToTwoDecimalsAndANegativePeakKeepsItsText) {
    SaveData::savedata_check_fps(true);
    load();
    ASSERT_NE(CanvasScript::_spd, nullptr);
    ASSERT_NE(CanvasScript::_max, nullptr);
    // The speed text belongs to the child Value; Text_Speed itself carries only the image that is
    // shown or hidden.
    EXPECT_EQ(CanvasScript::_spd, engine_.scenes().find("Value")->get_component<eng::Text>());
    CanvasScript::DrawSpeed(3.14159f, 7.125f);
    EXPECT_EQ(CanvasScript::_spd->text(), "3.14");
    EXPECT_EQ(CanvasScript::_max->text(), "7.12");  // a half goes to the even digit
    // Two decimals are the most written, not a fixed width, so a speed that rounds to zero reads 0
    // and not 0.00. A negative peak skips the second label, which still shows 7.12 from the call
    // before.
    CanvasScript::DrawSpeed(0.005f, -1.0f);
    EXPECT_EQ(CanvasScript::_spd->text(), "0");
    EXPECT_EQ(CanvasScript::_max->text(), "7.12");
    EXPECT_TRUE(engine_.scenes().find("Text_Speed")->get_component<eng::UiImage>()->visible);
}

TEST_F(CanvasScriptTest, SearchLooksAtDirectChildrenOnly) {
    load();
    EXPECT_NE(CanvasScript::search("AdPanel"), nullptr);
    // The mask is the AdPanel child, and passing false deactivates it.
    CanvasScript::SetMask(false);
    EXPECT_FALSE(engine_.scenes().scene("Hud")->root().find_descendant("AdPanel")->active_self());

    // Clearing the log ties the warning to the next call.
    engine_.log().clear();
    // A name that is not found is logged and otherwise ignored: nothing is thrown and the nested
    // node stays active.
    CanvasScript::SetActive("Nested", false);
    EXPECT_TRUE(engine_.log().contains(eng::LogLevel::Warning, "Not found objname:Nested"));
    EXPECT_TRUE(engine_.scenes().find("Nested")->active_self());
}

TEST(ButtonDispatchTest, AControlWithoutDispatcherIsASceneError) {
    eng::test::TempDir dir;
    eng::Engine engine{eng::EngineConfig::headless(dir.path() / "data")};
    engine.scenes().register_scene("B", [](eng::Scene& s) {
        s.create_node("Button_X").add_component<BaseButtonController>();
    });
    engine.scenes().load("B");
    engine.run_frames(1);
    // Nothing has set the button pointer of this control, so a click has no dispatcher to go to.
    auto* c = engine.scenes().find("Button_X")->get_component<BaseButtonController>();
    try {
        c->OnClick();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Button instance is null!!");
    }
    // The base dispatcher only logs.
    BaseButtonController base_dispatcher;
    // The control keeps a plain pointer to a local object, so it must not be clicked once this
    // test has ended.
    c->button = &base_dispatcher;
    EXPECT_NO_THROW(c->OnClick());
}

}  // namespace
}  // namespace game
