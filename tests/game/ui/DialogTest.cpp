/*
 * Drives the message box, the text prompt and the slot chooser as a player would. A DialogParam
 * call parks a request and loads the dialog's scene, open() brings it up, a click on a named
 * button answers, and callbacks record what they were given. When saving, the chooser can put the
 * prompt on top of itself, and one answer there ends both. Several tests pin down whether the
 * callback runs before or after closing is requested, since that differs between paths.
 */
#include "DialogTestUtil.h"
#include "engine/ui/InputField.h"

namespace game::test {
namespace {

TEST_F(DialogTest, MessageBoxShowsAButtonPerCallbackAndAnswersBeforeClosing) {
    CanvasDialog* dialog = nullptr;
    auto answer = [&](const char* what) {
        // The text pointer is captured by value because the parameter is gone by the time the
        // button is clicked.
        return [&, what] {
            // Looked up at the click, as the dialog does not exist yet when the callback is made.
            dialog = engine_.scenes().find("DialogCanvas")->get_component<CanvasDialog>();
            calls_.push_back(std::string(what) +
                             (dialog->close_requested() ? " after" : " before"));
        };
    };
    // A null callback hides its button: the third one here is null, so there is no Cancel.
    CanvasDialog::DialogParam(engine_, "Course has been changed.\nDo you want to save?",
                              answer("yes"), answer("no"), nullptr);
    EXPECT_FALSE(shown("Button_Yes"));  // shown from the next frame on
    open();
    EXPECT_TRUE(shown("Button_Yes"));
    EXPECT_TRUE(shown("Button_No"));
    EXPECT_FALSE(shown("Button_Cancel"));
    auto* label = CanvasDialog::control<eng::Text>("Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->lines(),
              (std::vector<std::string>{"Course has been changed.", "Do you want to save?"}));

    click("Button_No");
    // "before" proves that the callback ran while closing had not yet been requested.
    EXPECT_EQ(calls_, (std::vector<std::string>{"no before"}));
    EXPECT_FALSE(loaded("Dialog"));
    // The request stays parked after use.
    EXPECT_EQ(CanvasDialog::static_message, "Course has been changed.\nDo you want to save?");
}

TEST_F(DialogTest, MessageBoxWithThreeAnswers) {
    CanvasDialog::DialogParam(
        engine_, "m", [&] { calls_.push_back("yes"); }, [&] { calls_.push_back("no"); },
        [&] { calls_.push_back("cancel"); });
    open();
    EXPECT_TRUE(shown("Button_Yes") && shown("Button_No") && shown("Button_Cancel"));
    click("Button_Cancel");
    EXPECT_EQ(calls_, (std::vector<std::string>{"cancel"}));
}

// A notice shows its one button as "OK"; the next message box reads "Yes" again.
TEST_F(DialogTest, ANoticeHasOneOkButtonThatCloses) {
    CanvasDialog::DialogNotice(engine_, "The course could not be saved.");
    open();
    EXPECT_TRUE(shown("Button_Yes"));
    // False only if both buttons are hidden.
    EXPECT_FALSE(shown("Button_No") || shown("Button_Cancel"));
    EXPECT_EQ(text_of("Button_Yes"), "OK");
    click("Button_Yes");
    EXPECT_FALSE(loaded("Dialog"));

    CanvasDialog::DialogParam(
        engine_, "m", [&] { calls_.push_back("yes"); }, nullptr, nullptr);
    open();
    EXPECT_EQ(text_of("Button_Yes"), "Yes");
}

TEST_F(DialogTest, TheBackgroundSwallowsClicks) {
    CanvasDialog::DialogParam(
        engine_, "m", [&] { calls_.push_back("yes"); }, nullptr, nullptr);
    open();
    // The tap lands away from the button, on the background, which must neither answer nor close
    // the dialog.
    engine_.get<eng::Input>().script().tap(10, 10);
    engine_.run_frames(3);
    EXPECT_TRUE(loaded("Dialog"));
    EXPECT_TRUE(calls_.empty());
    // The background counts as a control, so code that asks this before using a click will leave
    // the scene underneath alone.
    EXPECT_TRUE(engine_.get<eng::EventSystem>().is_over_control({10, 10, 0}));
}

TEST_F(DialogTest, StandAloneScenesShowDefaults) {
    // Loaded directly, without a request, so the dialogs have nothing but their defaults to show.
    engine_.scenes().load_additive("Dialog");
    open();
    EXPECT_EQ(text_of("Panel"), "dummy message");
    EXPECT_FALSE(shown("Button_No"));
    click("Button_Yes");
    EXPECT_FALSE(loaded("Dialog"));

    engine_.scenes().load_additive("DialogInput");
    open();
    click("Button_OK");
    // With no callback given, the answer goes to the log; "temp" is the prompt's default text.
    EXPECT_TRUE(engine_.log().contains(eng::LogLevel::Info, "Result : temp"));

    engine_.scenes().load_additive("DialogSave");
    open();
    EXPECT_FALSE(shown("ToggleSlot6"));
    click("Button_OK");
    // The chooser answers with its default first slot, 0, on this one click and without asking for
    // a name.
    EXPECT_TRUE(engine_.log().contains(eng::LogLevel::Info, "Result : 0"));
}

TEST_F(DialogTest, PromptAnswersTextOrNone) {
    std::vector<std::optional<std::string>> answers;
    auto record = [&](std::optional<std::string> t) { answers.push_back(std::move(t)); };
    CanvasDialogInput::DialogParam(engine_, "Slot 2", record);
    open();
    auto* field = CanvasDialogInput::control<eng::InputField>("InputField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "Slot 2");
    // An emptied field confirmed with OK is still an answer, "", whereas Cancel gives no value.
    // Callers can tell the two apart.
    field->set_text("");
    click("Button_OK");
    CanvasDialogInput::DialogParam(engine_, "x", record);
    open();
    click("Button_Cancel");
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"", std::nullopt}));
    EXPECT_FALSE(loaded("DialogInput"));
}

TEST_F(DialogTest, SlotChooserForms) {
    // Save data counts slots from 0 and the toggles' names count from 1, so index 1 appears on
    // ToggleSlot2.
    SaveData::course_name_set(1, "Loop de loop");
    struct Case {
        const char* what;
        bool save, export_flag;
        const char* sixth;  // caption, or null when hidden
    };
    // The sixth row needs the export flag; with it, the caption is "Export" when saving and
    // "Import" when loading.
    const Case cases[] = {{"load", false, true, "Import"},
                          {"save as", true, true, "Export"},
                          {"save before leaving", true, false, nullptr}};
    for (const auto& c : cases) {
        CanvasDialogSave::DialogParam(
            engine_, c.save ? "Save to" : "Load from", c.save, [](std::int32_t) {}, c.export_flag);
        open();
        EXPECT_EQ(text_of("Text"), c.save ? "Save to" : "Load from") << c.what;
        EXPECT_EQ(text_of("ToggleSlot1"), "Slot 1") << c.what;
        EXPECT_EQ(text_of("ToggleSlot2"), "Loop de loop") << c.what;
        EXPECT_EQ(text_of("ToggleSlot5"), "Slot 5") << c.what;
        if (c.sixth) {
            EXPECT_EQ(text_of("ToggleSlot6"), c.sixth) << c.what;
        } else {
            EXPECT_FALSE(shown("ToggleSlot6")) << c.what;
        }
        click("Button_Cancel");
        EXPECT_FALSE(loaded("DialogSave"));
    }
}

TEST_F(DialogTest, TheCurrentCourseIsSelected) {
    // Pairs of stored course and selected row. No course (-1) falls back to row 0, and 3 selects
    // itself. Course 5 gives -1, nothing selected, although its row is shown here.
    const std::pair<int, int> cases[] = {{-1, 0}, {3, 3}, {5, -1}, {0, 0}};
    for (const auto& [current, selected] : cases) {
        SaveData::savedata_current_course(current);
        CanvasDialogSave::DialogParam(
            engine_, "Load from", false, [](std::int32_t) {}, true);
        open();
        EXPECT_EQ(chooser()->GetSelect(), selected) << current;
        click("Button_Cancel");
    }
}

TEST_F(DialogTest, SavingIntoASlotAsksForItsName) {
    struct Case {
        const char* what;
        const char* typed;  // the field's text at OK
        const char* stored;
    };
    const Case cases[] = {{"emptied", "", "Slot 3"}, {"named", "Twister", "Twister"}};
    for (const auto& c : cases) {
        std::vector<int> results;
        CanvasDialogSave::DialogParam(
            engine_, "Save to", true, [&](std::int32_t s) { results.push_back(s); }, true);
        open();
        // Index 2 is the third slot, whose default name is "Slot 3".
        toggle(2)->set_is_on(true);
        click("Button_OK");
        // The click on OK asks for the prompt; one more frame brings it up.
        engine_.run_frames(1);
        ASSERT_TRUE(loaded("DialogInput")) << c.what;
        EXPECT_TRUE(loaded("DialogSave")) << c.what;  // the chooser stays underneath
        auto* field = CanvasDialogInput::control<eng::InputField>("InputField");
        EXPECT_EQ(field->text(), SaveData::course_name_get(2)) << c.what;
        field->set_text(c.typed);
        click("Button_OK");
        // The slot number is reported once, after the name has been confirmed, and not when the
        // chooser's OK is clicked.
        EXPECT_EQ(results, (std::vector<int>{2})) << c.what;
        // An emptied name is not stored as blank: "" reads back as "Slot 3", while "Twister" is
        // kept as typed.
        EXPECT_EQ(SaveData::course_name_get(2), c.stored) << c.what;
        EXPECT_FALSE(loaded("DialogInput") || loaded("DialogSave")) << c.what;
    }
}

// A name fits its row in the chooser: the prompt takes no more than the limit, and a longer
// one already stored (an older or edited settings file) is shown cut short, not spilling
// over the other rows.
TEST_F(DialogTest, CourseNamesFitTheirRow) {
    CanvasDialogSave::DialogParam(
        engine_, "Save to", true, [](std::int32_t) {}, true);
    open();
    toggle(2)->set_is_on(true);
    click("Button_OK");
    engine_.run_frames(1);
    auto* field = CanvasDialogInput::control<eng::InputField>("InputField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->character_limit, kCourseNameLimit);
    click("Button_Cancel");

    // The length must stay above kCourseNameLimit, or nothing would be cut and the check below
    // would fail.
    const std::string long_name(80, 'W');
    SaveData::course_name_set(1, long_name);
    SaveData::course_name_set(3, "Twister");
    CanvasDialogSave::DialogParam(
        engine_, "Load from", false, [](std::int32_t) {}, true);
    open();
    const std::string shown = text_of("ToggleSlot2");
    // The dots come on top of the limit, so the caption is three characters longer than
    // kCourseNameLimit.
    EXPECT_EQ(shown, std::string(kCourseNameLimit, 'W') + "...");
    EXPECT_EQ(text_of("ToggleSlot4"), "Twister");
    EXPECT_EQ(SaveData::course_name_get(1), long_name);  // the stored name stays as it was
    click("Button_Cancel");
}

TEST_F(DialogTest, CancelInThePromptClosesBoth) {
    std::vector<int> results;
    CanvasDialogSave::DialogParam(
        engine_, "Save to", true, [&](std::int32_t s) { results.push_back(s); }, false);
    open();
    click("Button_OK");  // slot 1 is on: the current course is none
    engine_.run_frames(1);
    click("Button_Cancel");
    // Cancelling the prompt cancels the whole save: the answer is -1, not the chosen slot 0, and
    // the slot keeps its name.
    EXPECT_EQ(results, (std::vector<int>{-1}));
    EXPECT_FALSE(loaded("DialogInput") || loaded("DialogSave"));
    EXPECT_EQ(SaveData::course_name_get(0), "Slot 1");
}

TEST_F(DialogTest, ExportAndLoadAnswerAtOnceAfterClosing) {
    struct Case {
        bool save;
        int slot;
    };
    // Exporting (save, 5), loading slot 4 and importing (load, 5) need no name, so no prompt may
    // appear.
    for (const auto& c : {Case{true, 5}, Case{false, 4}, Case{false, 5}}) {
        std::vector<std::string> log;
        CanvasDialogSave::DialogParam(
            engine_, "m", c.save,
            [&](std::int32_t s) {
                // Unlike the message box, the chooser requests its closing first on this path, so
                // slot 5 is logged as "5 closed".
                log.push_back(std::to_string(s) + (chooser()->close_requested() ? " closed" : ""));
            },
            true);
        open();
        toggle(c.slot)->set_is_on(true);
        click("Button_OK");
        EXPECT_EQ(log, (std::vector<std::string>{std::to_string(c.slot) + " closed"}));
        EXPECT_FALSE(loaded("DialogInput"));
        EXPECT_FALSE(loaded("DialogSave"));
    }
    // None of the three cases may have renamed a slot.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(SaveData::course_name_get(i), "Slot " + std::to_string(i + 1));
}

TEST_F(DialogTest, CancelInTheChooserAnswersBeforeClosing) {
    std::vector<std::string> log;
    CanvasDialogSave::DialogParam(
        engine_, "m", false,
        [&](std::int32_t s) {
            log.push_back(std::to_string(s) + (chooser()->close_requested() ? " closed" : ""));
        },
        true);
    open();
    click("Button_Cancel");
    // No " closed" here: Cancel answers first and closes afterwards, the reverse of OK. A callback
    // must cope with either order.
    EXPECT_EQ(log, (std::vector<std::string>{"-1"}));
}

TEST_F(DialogTest, SavingWithNothingChosenIsACancel) {
    // Course 5 preselects nothing, so OK is clicked with the selection at -1. That must count as a
    // cancel, not open the prompt for a slot that does not exist.
    SaveData::savedata_current_course(5);
    std::vector<int> results;
    CanvasDialogSave::DialogParam(
        engine_, "Save to", true, [&](std::int32_t s) { results.push_back(s); }, false);
    open();
    click("Button_OK");
    engine_.run_frames(1);
    EXPECT_FALSE(loaded("DialogInput"));
    EXPECT_EQ(results, (std::vector<int>{-1}));
}

TEST_F(DialogTest, ACallbackMayOpenTheNextDialog) {
    std::vector<int> results;
    CanvasDialog::DialogParam(
        engine_, "Course has been changed.\nDo you want to save?",
        [&] {
            // The request is made from inside the message box's own callback, while that box is
            // still open. The box's closing must not take the new chooser with it.
            CanvasDialogSave::DialogParam(
                engine_, "Save to", true, [&](std::int32_t s) { results.push_back(s); }, false);
        },
        [] {}, [] {});
    open();
    click("Button_Yes");
    // The chooser was requested during the click and needs this frame to come up.
    engine_.run_frames(1);
    EXPECT_FALSE(loaded("Dialog"));
    EXPECT_TRUE(loaded("DialogSave"));
    toggle(1)->set_is_on(true);
    click("Button_OK");
    engine_.run_frames(1);
    // The first OK confirms slot 1 and brings up the prompt; this second one accepts the name, and
    // only then is 1 reported.
    click("Button_OK");
    EXPECT_EQ(results, (std::vector<int>{1}));
}

}  // namespace
}  // namespace game::test
