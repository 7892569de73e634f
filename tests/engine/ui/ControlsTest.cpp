/*
 * Drives toggles, sliders, input fields and buttons through scripted input and compares their
 * state and the events they report. Each fixture builds its controls in a scene and has listeners
 * append to vectors, so a test can check both which reports came and in what order. tap() and
 * play() run the scripted input before the next check. Positions are in screen pixels, with the
 * canvas centre at (640, 360), and controls are placed by offsets from that centre.
 */
#include <stdexcept>

#include "UiTestUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/Widgets.h"

namespace eng::test {
namespace {

// Three toggles share a group, 60 high and 100 apart: T0 is centred at y = 360, T1 at 460 and T2
// at 560. Taps in the tests aim at these points.
class ToggleGroupTest : public UiTest {
  protected:
    ToggleGroup* group_ = nullptr;
    std::vector<Toggle*> toggles_;
    std::vector<std::string> reports_;

    void SetUp() override {
        load("toggles", [this](Scene& s) {
            Node& canvas = make_canvas(s, "Canvas");
            group_ = &canvas.add_component<ToggleGroup>();
            for (int i = 0; i < 3; ++i) {
                const std::string name = "T" + std::to_string(i);
                Toggle& t =
                    make_toggle(canvas, name, name,
                                Placement::at({0.5f, 0.5f}, {300, 60}, {0, 100.0f * i}), group_);
                // The name is captured by value because the loop's string is gone by the time the
                // listener runs.
                t.value_changed.add_listener(
                    [this, name](bool on) { reports_.push_back(name + (on ? " on" : " off")); });
                toggles_.push_back(&t);
            }
        });
    }
};

TEST_F(ToggleGroupTest, SwitchingOnReportsTheOneGoingOffFirst) {
    toggles_[0]->set_is_on(true);
    EXPECT_EQ(reports_, (std::vector<std::string>{"T0 on"}));
    reports_.clear();
    tap(640, 460);  // T1
    EXPECT_EQ(reports_, (std::vector<std::string>{"T0 off", "T1 on"}));
    EXPECT_FALSE(toggles_[0]->is_on());
    EXPECT_TRUE(toggles_[1]->is_on());
    EXPECT_EQ(group_->active_toggles(), (std::vector<Toggle*>{toggles_[1]}));
}

TEST_F(ToggleGroupTest, SettingByCodeReportsLikeATapButAnOnToggleStaysQuiet) {
    toggles_[2]->set_is_on(true);
    toggles_[0]->set_is_on(true);
    EXPECT_EQ(reports_, (std::vector<std::string>{"T2 on", "T2 off", "T0 on"}));
    reports_.clear();
    // Setting a toggle that is already on changes nothing, so no report follows.
    toggles_[0]->set_is_on(true);
    tap(640, 360);  // T0 again: the group keeps one on
    EXPECT_TRUE(toggles_[0]->is_on());
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ToggleGroupTest, StartsWithNoneOnAndCanBeSwitchedOffWhenAllowed) {
    EXPECT_FALSE(group_->any_toggles_on());
    toggles_[1]->set_is_on(true);
    // The group reads this flag at the time of the tap, so it can be changed after toggles are on.
    // With it off, the same tap would leave T1 on, as the test above shows for T0.
    group_->allow_switch_off = true;
    tap(640, 460);
    EXPECT_FALSE(group_->any_toggles_on());
    EXPECT_EQ(reports_, (std::vector<std::string>{"T1 on", "T1 off"}));
}

TEST_F(ToggleGroupTest, AnInactiveToggleIsLeftAlone) {
    toggles_[2]->set_is_on(true);
    // T2 must be inactive before T0 goes on; an active T2 would be switched off.
    toggles_[2]->node().set_active(false);
    toggles_[0]->set_is_on(true);
    // Both toggles are on now, so active_toggles() has to leave out the inactive one to report a
    // single toggle.
    EXPECT_TRUE(toggles_[2]->is_on());
    EXPECT_EQ(group_->active_toggles(), (std::vector<Toggle*>{toggles_[0]}));
}

TEST_F(ToggleGroupTest, TheMarkFollowsTheState) {
    toggles_[1]->set_is_on(true);
    EXPECT_TRUE(toggles_[1]->graphic->visible);
    EXPECT_FALSE(toggles_[0]->graphic->visible);
    reports_.clear();
    // Leaving out the notification silences the reports but not the group's rule: T1 still goes
    // off and loses its mark.
    toggles_[0]->set_is_on_without_notify(true);
    EXPECT_TRUE(toggles_[0]->graphic->visible);
    EXPECT_FALSE(toggles_[1]->graphic->visible);
    EXPECT_TRUE(reports_.empty());
}

// The slider runs from 0 to 20 in whole numbers, so 20 px of travel is worth one step.
class SliderTest : public UiTest {
  protected:
    Slider* slider_ = nullptr;
    std::vector<float> reports_;
    void SetUp() override {
        load("slider", [this](Scene& s) {
            Node& canvas = make_canvas(s, "Canvas");
            // 432 px wide with 16 px insets: 400 px of travel from x = 440 to x = 840.
            slider_ = &make_slider(canvas, "Slider", Placement::centre({432, 40}), 0, 20, true);
            slider_->value_changed.add_listener([this](float v) { reports_.push_back(v); });
        });
    }
};

TEST_F(SliderTest, WholeNumbersAndClamping) {
    struct Case {
        float set, expected;
    };
    // Halves go to the even neighbour: 7.5 becomes 8, but 6.5 becomes 6. Values outside the range
    // are clamped to 0 or 20.
    const Case cases[] = {{7.0f, 7.0f},   {7.4f, 7.0f},  {7.5f, 8.0f},  {6.5f, 6.0f},
                          {25.0f, 20.0f}, {-3.0f, 0.0f}, {19.6f, 20.0f}};
    for (const auto& c : cases) {
        slider_->set_value(c.set);
        EXPECT_EQ(slider_->value(), c.expected) << c.set;
    }
    // Whole numbers must be off before the value is set, or 6.5 would become 6 again.
    slider_->set_whole_numbers(false);
    slider_->set_value(6.5f);
    EXPECT_EQ(slider_->value(), 6.5f);
}

TEST_F(SliderTest, ReportsOnlyChanges) {
    slider_->set_value(5);
    slider_->set_value(5);
    // 30 is clamped to 20, which is a change from 5 and is reported. The 21 that follows also
    // clamps to 20, so it stays silent, as does the final set without notification.
    slider_->set_value(30);
    slider_->set_value(21);
    slider_->set_value_without_notify(3);
    EXPECT_EQ(reports_, (std::vector<float>{5, 20}));
}

TEST_F(SliderTest, PressJumpsAndDragFollows) {
    // (540 - 440) / 400 is 0.25, and a quarter of 20 is 5. The press alone moves the handle, with
    // no drag needed.
    input().script().press(540, 360);  // a quarter of the way
    play();
    EXPECT_EQ(slider_->value(), 5.0f);
    input().script().move(740, 380).move(2000, 380).release(2000, 380);
    // A single frame plays the first move and leaves the rest queued: (740 - 440) / 400 * 20 = 15.
    // Playing everything at once would hide this step.
    engine_.run_frames(1);
    EXPECT_EQ(slider_->value(), 15.0f);
    play();
    EXPECT_EQ(slider_->value(), 20.0f);  // past the end is the end
    EXPECT_EQ(reports_, (std::vector<float>{5, 15, 20}));
}

// The field starts with the text "ab". Ending an edit and submitting it are recorded apart,
// because losing focus ends an edit without submitting.
class InputFieldTest : public UiTest {
  protected:
    InputField* field_ = nullptr;
    std::vector<std::string> ended_;
    std::vector<std::string> submitted_;
    void SetUp() override {
        load("field", [this](Scene& s) {
            Node& canvas = make_canvas(s, "Canvas");
            field_ = &make_input_field(canvas, "InputField", Placement::centre({400, 70}), "ab");
            field_->end_edit.add_listener([this](std::string t) { ended_.push_back(t); });
            field_->submitted.add_listener([this](std::string t) { submitted_.push_back(t); });
        });
    }
};

TEST_F(InputFieldTest, TypingAtTheCaretWithBackspaceAndEnter) {
    tap(640, 360);
    ASSERT_TRUE(field_->is_focused());
    EXPECT_TRUE(input().text_input_wanted());
    // The text goes abcd, then Left and Backspace remove the c, giving abd, and X makes abXd. The
    // é is added at the end and removed whole by one Backspace, though it takes two bytes in
    // UTF-8. Home and Delete then remove the a, leaving bXd for Return to submit.
    input()
        .script()
        .type("cd")
        .key(Key::Left)
        .key(Key::Backspace)
        .type("X")
        .key(Key::End)
        .type("é")
        .key(Key::Backspace)
        .key(Key::Home)
        .key(Key::Delete)
        .key(Key::Return);
    play();
    EXPECT_EQ(field_->text(), "bXd");
    EXPECT_FALSE(field_->is_focused());
    EXPECT_FALSE(input().text_input_wanted());
    EXPECT_EQ(submitted_, (std::vector<std::string>{"bXd"}));
    EXPECT_EQ(ended_, (std::vector<std::string>{"bXd"}));
}

// A slow frame (a software-drawn page, a busy phone) may hold a whole burst of typing: every
// press counts, in the order it came.
TEST_F(InputFieldTest, ABurstOfTypingInOneFrameIsPlayedInOrder) {
    tap(640, 360);
    ASSERT_TRUE(field_->is_focused());
    std::vector<InputEvent> burst;
    // Each press is a down and an up event, both in the same frame.
    const auto press = [&burst](Key k) {
        burst.push_back(InputEvent::key_down(k));
        burst.push_back(InputEvent::key_up(k));
    };
    press(Key::End);
    // The third Backspace meets an empty field and must do nothing. Then "Phone" loses its e and
    // "e!" is typed, giving "Phone!". Handling keys and text separately instead of in order would
    // give another result.
    for (int i = 0; i < 3; ++i) press(Key::Backspace);
    burst.push_back(InputEvent::typed("Phone"));
    press(Key::Backspace);
    burst.push_back(InputEvent::typed("e!"));
    input().script().frame(std::move(burst));
    play();
    EXPECT_EQ(field_->text(), "Phone!");
}

TEST_F(InputFieldTest, TypingIgnoredUntilFocusedAndFocusLostByATapElsewhere) {
    // The field has no focus yet, so this text is dropped and not kept for later.
    input().script().type("zz");
    play();
    EXPECT_EQ(field_->text(), "ab");
    tap(640, 360);
    // The line break is left out and typing goes on after it, without submitting.
    input().script().type("c\nd");
    play();
    tap(10, 10);
    EXPECT_FALSE(field_->is_focused());
    EXPECT_EQ(ended_, (std::vector<std::string>{"abcd"}));  // one line only
    EXPECT_TRUE(submitted_.empty());
}

TEST_F(InputFieldTest, LimitCountsCharacters) {
    field_->character_limit = 4;
    // Gives focus without a tap.
    field_->activate();
    input().script().type("ééé");
    play();
    // Two of the three é fit beside "ab". A limit in bytes would stop after one, since "abé" is
    // already four bytes long.
    EXPECT_EQ(field_->text(), "abéé");
    EXPECT_EQ(utf8_length(field_->text()), 4u);
}

class ButtonTest : public UiTest {};

TEST_F(ButtonTest, AThrowingListenerDoesNotStopTheOthers) {
    Button* button = nullptr;
    load("b", [&](Scene& s) {
        button =
            &make_button(make_canvas(s, "Canvas"), "Button_OK", "OK", Placement::centre({200, 80}));
    });
    int heard = 0;
    // Added first, so the counting listener is reached just if the exception is held back from
    // ending the round.
    button->clicked.add_listener([] { throw std::runtime_error("boom"); });
    button->clicked.add_listener([&] { ++heard; });
    // The click counts as delivered even though a listener threw; the error goes to the log.
    EXPECT_TRUE(events().click("Button_OK"));
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(engine_.log().contains(LogLevel::Error, "boom"));

    // A disabled button refuses a click by name as well as a tap, so heard stays at 1.
    button->set_interactable(false);
    EXPECT_FALSE(events().click("Button_OK"));
    tap(640, 360);
    EXPECT_EQ(heard, 1);
    // An unknown name gives false and does not throw.
    EXPECT_FALSE(events().click("NoSuchButton"));
}

}  // namespace
}  // namespace eng::test
