/*
 * Tests a converter that lets a slider with whole-number positions stand for a range of values
 * with a fixed step. The fixture builds a canvas with the slider, a label and two buttons; each
 * test puts its own converter over them, moves the slider directly or through the converter, and
 * reads back the value, the label text or the change since the last report.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TempDir.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ui/SliderValueConverter.h"

namespace game {
namespace {

class SliderValueConverterTest : public testing::Test {
  protected:
    eng::test::TempDir dir_;
    eng::Engine engine_{eng::EngineConfig::headless(dir_.path())};
    eng::Slider* slider_ = nullptr;
    eng::Text* label_ = nullptr;
    eng::Button* plus_ = nullptr;
    eng::Button* minus_ = nullptr;
    int changes_ = 0;

    SliderValueConverterTest() {
        engine_.scenes().register_scene("s", [this](eng::Scene& s) {
            eng::Node& canvas = eng::make_canvas(s, "Canvas");
            slider_ =
                &eng::make_slider(canvas, "Slider", eng::Placement::centre({400, 40}), 0, 1, true);
            label_ = &eng::make_text(canvas, "Value", "", eng::Placement::centre({100, 40}));
            plus_ =
                &eng::make_button(canvas, "Plus", "+", eng::Placement::centre({60, 60}, {300, 0}));
            minus_ = &eng::make_button(canvas, "Minus", "-",
                                       eng::Placement::centre({60, 60}, {-300, 0}));
        });
        engine_.scenes().load("s");
        engine_.run_frames(1);
        // The scene builder sets slider_, so the listener can only be added once the scene has
        // loaded.
        slider_->value_changed.add_listener([this](float) { ++changes_; });
    }
};

TEST_F(SliderValueConverterTest, PositionsAndValues) {
    // The range is 2 wide in steps of 0.1, giving positions 0 to 20; the value 0 sits at (0 + 1) /
    // 0.1 = 10.
    SliderValueConverter c{slider_, label_, -1.0f, 1.0f, 0.1f, 0.0f};
    EXPECT_EQ(slider_->min_value(), 0.0f);
    EXPECT_EQ(slider_->max_value(), 20.0f);
    EXPECT_EQ(slider_->value(), 10.0f);
    EXPECT_EQ(label_->text(), "0");
    const float expected[21] = {-1.0f, -0.9f, -0.8f, -0.7f, -0.6f, -0.5f, -0.4f,
                                -0.3f, -0.2f, -0.1f, 0.0f,  0.1f,  0.2f,  0.3f,
                                0.4f,  0.5f,  0.6f,  0.7f,  0.8f,  0.9f,  1.0f};
    // Compared exactly, not within a tolerance, so a result carrying float error from multiplying
    // the step would fail.
    for (int p = 0; p <= 20; ++p) {
        slider_->set_value(static_cast<float>(p));
        EXPECT_EQ(c.get(), expected[p]) << p;
    }
    slider_->set_value(13);
    EXPECT_EQ(c.update(), 0.3f);
    EXPECT_EQ(label_->text(), "0.3");
    c.set(0.5f);
    EXPECT_EQ(slider_->value(), 15.0f);
}

TEST_F(SliderValueConverterTest, StepsStopAtTheEnds) {
    SliderValueConverter c{slider_, label_, 0.0f, 180.0f, 15.0f, 180.0f};
    EXPECT_EQ(label_->text(), "180");
    // Counted after construction, so that only a change raised by inc() at the top position, 180 /
    // 15 = 12, would show.
    const int before = changes_;
    c.inc();
    EXPECT_EQ(c.update_diff(), 0.0f);
    EXPECT_EQ(changes_, before);
    c.set(0.0f);
    // Uses up the move from 180 to 0, so the next difference covers dec() alone.
    c.update_diff();
    c.dec();
    EXPECT_EQ(c.update_diff(), 0.0f);
    EXPECT_EQ(slider_->value(), 0.0f);
}

TEST_F(SliderValueConverterTest, UpdateDiffReportsAChangeOnce) {
    SliderValueConverter c{slider_, label_, -3.0f, 3.0f, 0.5f, 0.0f};
    c.inc();
    c.inc();
    c.dec();
    // Two steps up and one down make a single difference of 0.5; reading it resets the base, so
    // the next read gives 0. From 0.5 to -1.5 is then -2.
    EXPECT_EQ(c.update_diff(), 0.5f);
    EXPECT_EQ(c.update_diff(), 0.0f);
    c.set(-1.5f);
    EXPECT_EQ(c.update_diff(), -2.0f);
    EXPECT_EQ(label_->text(), "-1.5");
}

TEST_F(SliderValueConverterTest, HalfwayHundredthsGoToEven) {
    SliderValueConverter c{slider_, nullptr, 0.0f, 1.0f, 0.125f, 0.0f};
    struct Case {
        float position, value;
    };
    // Multiples of 0.125 are exact in binary, so these are true ties: 0.125 goes down to 0.12,
    // 0.375 up to 0.38 and 0.625 down to 0.62. Position 8 gives 1 with nothing to round.
    for (const auto& k : {Case{1, 0.12f}, Case{3, 0.38f}, Case{5, 0.62f}, Case{8, 1.0f}}) {
        slider_->set_value(k.position);
        EXPECT_EQ(c.update(), k.value) << k.position;
    }
    EXPECT_EQ(label_->text(), "");  // no label: nothing shown
}

TEST_F(SliderValueConverterTest, PlusAndMinusButtons) {
    SliderValueConverter c{slider_, label_, 0.0f, 10.0f, 1.0f, 5.0f};
    c.setIncrementButton(plus_, minus_);
    auto& events = engine_.get<eng::EventSystem>();
    events.click(plus_->node());
    events.click(plus_->node());
    events.click(minus_->node());
    // No frame runs between the clicks and this read: 5 + 1 + 1 - 1 = 6.
    EXPECT_EQ(c.update(), 6.0f);
}

}  // namespace
}  // namespace game
