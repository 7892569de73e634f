/*
 * Checks the shared behaviour of the editor's parameter panels through a small panel of its own.
 * The fixture registers a scene that builds the controls and adds FakeParamPanel; open() loads it
 * on top of a host scene. The panel's callbacks write into the calls list, which the tests compare
 * after moving the slider or clicking a button.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TempDir.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/editor/ParamPanel.h"
#include "game/scenes/param_panel_layout.h"

namespace game {
namespace {

// A panel of the shared kind with two groups, reporting what it is told into a list.
class FakeParamPanel : public ParamPanel<FakeParamPanel> {
  public:
    static constexpr const char* SCENE_NAME = "FakeParam";
    // Static because the scene creates the panel and the test has no chance to pass anything in.
    // It must point to a live list before a callback runs; the fixture's constructor sees to that.
    static inline std::vector<std::string>* calls = nullptr;
    static inline float initial_radius = 1.0f;

    std::unique_ptr<SliderValueConverter> conv_radius;
    std::unique_ptr<SliderValueConverter> conv_missing;

    void start() override {
        open([] { calls->push_back("decide"); }, [] { calls->push_back("cancel"); });
        conv_radius = slider_group("Radius", {0.1f, 5.0f, 0.1f}, initial_radius, [](float v) {
            calls->push_back("radius " + std::to_string(v));
        });
        // The registered scene has no controls for this group, so opening must log a warning and
        // carry on.
        conv_missing = slider_group("Missing", {0, 1, 1}, 0, [](float) {});
    }
};

class ParamPanelTest : public testing::Test {
  protected:
    eng::test::TempDir dir_;
    eng::Engine engine_{eng::EngineConfig::headless(dir_.path())};
    std::vector<std::string> calls_;

    ParamPanelTest() {
        FakeParamPanel::calls = &calls_;
        engine_.scenes().register_scene("Host", [](eng::Scene&) {});
        engine_.scenes().register_scene("FakeParam", [](eng::Scene& scene) {
            eng::Node& panel = param_layout::panel_frame(scene, "FakeCanvas", "Fake", 1);
            param_layout::slider_group(panel, "Radius", "Radius", 0);
            param_layout::decide_cancel(panel);
            panel.parent()->add_component<FakeParamPanel>();
        });
        engine_.scenes().load("Host");
        engine_.run_frames(1);
    }
    void open(float radius) {
        // Has to be set before the scene loads, because start() reads it.
        FakeParamPanel::initial_radius = radius;
        engine_.scenes().load_additive("FakeParam");
        engine_.run_frames(2);
    }
    void click(const char* node) {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(engine_.get<eng::EventSystem>().click(node)) << node;
        engine_.run_frames(1);
    }
    eng::Slider& slider() { return *FakeParamPanel::control<eng::Slider>("Radius/Slider"); }
    std::string value_text() {
        return FakeParamPanel::control<eng::Text>("Radius/Text_Value")->text();
    }
};

TEST_F(ParamPanelTest, OpeningShowsTheValueAndReportsNothing) {
    open(1.4f);
    EXPECT_TRUE(calls_.empty());
    // The slider counts steps from the minimum: (1.4 - 0.1) / 0.1 = 13, and the whole range is
    // (5.0 - 0.1) / 0.1 = 49 steps. Setting this first position must not reach the callback.
    EXPECT_EQ(13.0f, slider().value());
    EXPECT_EQ(49.0f, slider().max_value());
    EXPECT_EQ("1.4", value_text());
    EXPECT_TRUE(engine_.log().contains(eng::LogLevel::Warning, "Not found objname:Missing/Slider"));
}

TEST_F(ParamPanelTest, ChangesArePassedOnRoundedToHundredths) {
    open(1.0f);
    slider().set_value(13);  // 0.1 + 13 * 0.1 is 1.4000001 in floats
    ASSERT_EQ(1u, calls_.size());
    EXPECT_EQ("radius " + std::to_string(1.4f), calls_[0]);
    EXPECT_EQ("1.4", value_text());
}

// A button moves one step of 0.1. At an end the value does not change, so nothing is reported
// either.
TEST_F(ParamPanelTest, PlusAndMinusStopAtTheEnds) {
    const struct {
        float initial;
        const char* button;
        std::vector<std::string> calls;
    } cases[] = {
        {5.0f, "Button_Plus", {}},
        {4.9f, "Button_Plus", {"radius " + std::to_string(5.0f)}},
        {0.1f, "Button_Minus", {}},
        {0.2f, "Button_Minus", {"radius " + std::to_string(0.1f)}},
    };
    for (const auto& c : cases) {
        calls_.clear();
        open(c.initial);
        click(c.button);
        EXPECT_EQ(c.calls, calls_) << c.initial << " " << c.button;
        // Closes the panel so that the next round opens a new one. The "cancel" this adds is
        // dropped by the clear() at the top of the loop.
        click("Button_Cancel");
    }
}

TEST_F(ParamPanelTest, DecideAndCancelRunTheirOperationAndClose) {
    for (const char* button : {"Button_Decide", "Button_Cancel"}) {
        calls_.clear();
        open(1.0f);
        ASSERT_TRUE(engine_.scenes().is_loaded("FakeParam"));
        click(button);
        // click() has already run one frame; this second one gives the scene time to unload.
        engine_.run_frames(1);
        EXPECT_FALSE(engine_.scenes().is_loaded("FakeParam")) << button;
        EXPECT_EQ(
            std::vector<std::string>{button == std::string("Button_Decide") ? "decide" : "cancel"},
            calls_);
    }
}

}  // namespace
}  // namespace game
