/*
 * Runs one parameterised test over every pairing of a screen from kScreens and a view from kViews:
 * 5 screens times 29 views gives 145 cases. The fixture starts the engine at the screen's size and
 * platform, the view's function drives it to the state to be measured, and layout_faults then
 * judges what is laid out. Views reach the fixture through its public methods, so a new view is
 * usually one more table entry. Each case has a fixture of its own, so a view must open everything
 * it needs, starting from a scene load or the editor.
 */
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "TestNames.h"
#include "edit_pieces_scenario.h"
#include "engine/host/HostScreens.h"
#include "engine/ui/Text.h"
#include "game/ui/CanvasDialog.h"
#include "game/ui/CanvasDialogInput.h"
#include "game/ui/CanvasDialogSave.h"
#include "layout_check.h"

// Every scene, panel and dialog, opened as a player opens it, at the sizes of landscape
// phones and of small desktop windows: no control covers another or leaves the screen, and
// every text is at least 12 CSS pixels high.

namespace game::test {
namespace {

// One device to lay out for. Width and height are physical pixels, so CSS sizes come from a
// division: 2402 / 2.625 is about 915 and 1082 / 2.625 about 412, the figures in the first name.
struct Screen {
    const char* name;
    int width;  // physical pixels
    int height;
    float pixel_ratio;  // physical pixels per CSS pixel
    eng::Platform platform;
};

// 915x412, 844x390 and 740x360 CSS pixels, as phones report them, at their densities.
const Screen kScreens[] = {
    {"phone_915x412", 2402, 1082, 2.625f, eng::Platform::Android},
    {"phone_844x390", 2532, 1170, 3.0f, eng::Platform::Android},
    {"phone_740x360", 1480, 720, 2.0f, eng::Platform::Android},
    {"desktop_800x600", 800, 600, 1.0f, eng::Platform::Desktop},
    {"desktop_960x540", 960, 540, 1.0f, eng::Platform::Desktop},
};

// GoogleTest finds this by argument type when it prints a parameter. Without it a failure would
// show the struct as raw bytes.
void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}

// Declared ahead because the two types need each other: View takes a ScreenLayout& in its
// function, and ScreenLayout has View in its parameter type.
class ScreenLayout;

// A state of the game to measure: its name becomes part of the test name, and open brings a
// freshly built fixture to that state.
struct View {
    const char* name;
    std::function<void(ScreenLayout&)> open;
};

class ScreenLayout : public EditPiecesScenario,
                     public testing::WithParamInterface<std::tuple<Screen, View>> {
  protected:
    // The parameter is already set when GoogleTest builds the fixture, and screen() is static, so
    // it can be used for the base class arguments. The host screens come after the base because
    // they need engine_.
    ScreenLayout()
        : EditPiecesScenario(screen().platform, screen().width, screen().height),
          host_(std::make_unique<eng::HostScreens>(engine_)) {}

  public:
    // This and the methods below are public because the functions in kViews are plain lambdas, not
    // members of the fixture.
    static const Screen& screen() { return std::get<0>(GetParam()); }

    void play() {
        SaveData::savedata_check_fps(true);  // the frame rate read-out shows too
        engine_.scenes().load("Main");
        frames(70);
    }
    void edit_course() {
        start_edit();
        frames(2);
    }
    void tap(const char* name) { press(name); }
    void pick(const char* piece) { choose(piece); }
    void line() { add_line(); }
    void notice(const std::string& text) {
        host_->show_notice(text);
        frames(2);
    }
    // Shows the dialog only. The answer callback is empty, since no view presses a button in it.
    void ask_consent() {
        host_->ask_consent([](bool) {});
        frames(2);
    }
    // Offers `files` made-up names, numbered from 1: choose_file(9) ends with "... number 9.xml".
    // The names are long on purpose, to strain the width of the rows, and no such files need to
    // exist.
    void choose_file(int files) {
        std::vector<std::string> names;
        for (int i = 0; i < files; ++i) {
            names.push_back("a course with a rather long name, number " + std::to_string(i + 1) +
                            ".xml");
        }
        host_->choose_file("Import a course from /home/player/Documents/Rollway", names,
                           [](std::optional<size_t>) {});
        frames(2);
    }
    void edit_elevator() { open_elevator_editor(); }
    void edit_point() {
        add_line();
        open_point_editor();
    }
    // Needs the editor to be open already, since the panel and its "Text" child are used without a
    // null check.
    void check_panel(const std::string& text) {
        // As a check shows it, without running one: the text stands for its figures.
        CanvasEdit::SetActive("Panel_Check", true);
        node("Panel_Check")->find_child("Text")->get_component<eng::Text>()->set_text(text);
    }
    void run(int n) { frames(n); }
    eng::Engine& engine() { return engine_; }

  private:
    // Destroyed before the base class and so before engine_, which it was built with.
    std::unique_ptr<eng::HostScreens> host_;
};

void PrintTo(const View& v, std::ostream* os) {
    *os << v.name;
}

// Long enough to need several lines on a narrow screen, with quotes and brackets as a real load
// error has them.
const char* const kLongNotice =
    "\"broken course.xml\" is not a course this game can load: not well-formed XML (No "
    "document element found at byte 13). Nothing was changed.";
// A full report with nine balls and two splitters, so the check panel is measured with many lines
// and not just with its short "Checking..." text.
const char* const kFigures =
    "Checked 120.0 s of 120.0 s\nLaps per ball: 12 11 12 10 12 11 12 12 11\n"
    "Falls per ball: 0 1 0 0 2 0 0 1 0\nLongest stall: 12.3 s (ball 3, amber mark)\n"
    "Splitter 1:  left 48,  right 52\nSplitter 2:  left 50,  right 49\n"
    "Balls left the course at 2 places (red marks)\n";

// The names must differ from each other, because GoogleTest refuses two cases with the same name
// in a suite. Steps run in the order written, and later ones rely on earlier ones: "Button_Load"
// is tapped only after "Button_Menu" has opened the menu. The first two entries load the same
// scene and differ only in the frames run, 3 against 400, to measure the title early and late.
const View kViews[] = {
    {"title", [](ScreenLayout& t) { t.engine().scenes().load("Openning"), t.run(3); }},
    {"title_tap", [](ScreenLayout& t) { t.engine().scenes().load("Openning"), t.run(400); }},
    {"consent",
     [](ScreenLayout& t) {
         t.engine().scenes().load("Openning");
         t.run(3);
         t.ask_consent();
     }},
    {"play", [](ScreenLayout& t) { t.play(); }},
    {"play_menu",
     [](ScreenLayout& t) {
         t.play();
         t.tap("Button_Menu");
     }},
    {"load_chooser",
     [](ScreenLayout& t) {
         t.play();
         t.tap("Button_Menu");
         t.tap("Button_Load");
     }},
    {"import_chooser",
     [](ScreenLayout& t) {
         t.play();
         t.choose_file(9);
     }},
    {"notice",
     [](ScreenLayout& t) {
         t.play();
         t.notice(kLongNotice);
     }},
    {"notice_then_load_chooser",
     [](ScreenLayout& t) {
         // The notice is never dismissed here, so the chooser is opened while it is still up.
         t.play();
         t.notice(kLongNotice);
         t.tap("Button_Menu");
         t.tap("Button_Load");
     }},
    {"notice_in_editor",
     [](ScreenLayout& t) {
         t.edit_course();
         t.notice("Exported \"My first course.xml\" to /home/player/Documents/Rollway.");
     }},
    {"edit_add", [](ScreenLayout& t) { t.edit_course(); }},
    {"edit_edit",
     [](ScreenLayout& t) {
         t.edit_course();
         t.tap("ToggleModeEdit");
     }},
    {"edit_camera",
     [](ScreenLayout& t) {
         t.edit_course();
         t.tap("ToggleModeCamera");
         t.tap("Button_cam_add");
         t.tap("Button_cam_add");
     }},
    {"edit_menu",
     [](ScreenLayout& t) {
         t.edit_course();
         t.tap("Button_Menu");
     }},
    {"edit_add_chooser",
     [](ScreenLayout& t) {
         t.edit_course();
         t.tap("Button_add_menu");
     }},
    {"param_line",
     [](ScreenLayout& t) {
         t.edit_course();
         t.pick("Button_Line");
     }},
    {"param_curve",
     [](ScreenLayout& t) {
         t.edit_course();
         t.pick("Button_Curve");
     }},
    {"param_loop",
     [](ScreenLayout& t) {
         t.edit_course();
         t.pick("Button_Loop");
     }},
    {"param_splitter",
     [](ScreenLayout& t) {
         t.edit_course();
         t.line();
         t.pick("Button_Splitter");
     }},
    {"param_enter_elevator",
     [](ScreenLayout& t) {
         t.edit_course();
         t.pick("Button_ToElevator");
     }},
    {"param_point",
     [](ScreenLayout& t) {
         t.edit_course();
         t.edit_point();
     }},
    {"param_elevator",
     [](ScreenLayout& t) {
         t.edit_course();
         t.edit_elevator();
     }},
    {"check_panel_short",
     [](ScreenLayout& t) {
         t.edit_course();
         t.check_panel("Checking...");
     }},
    {"check_panel_full",
     [](ScreenLayout& t) {
         t.edit_course();
         t.check_panel(kFigures);
     }},
    {"help",
     [](ScreenLayout& t) {
         t.edit_course();
         t.tap("Button_Help");
     }},
    {"message_box",
     [](ScreenLayout& t) {
         t.edit_course();
         // The three callbacks do nothing: the box is only measured, never answered.
         CanvasDialog::DialogParam(
             t.engine(), "Course has been changed.\nDo you want to save?", [] {}, [] {}, [] {});
         t.run(2);
     }},
    {"budget_notice",
     [](ScreenLayout& t) {
         t.edit_course();
         CanvasDialog::DialogNotice(
             t.engine(),
             "The game could not load the course with this change, so it was not made.\n"
             "Line 1, point 12 at (-123.4567, 45.25, 250.125) lies outside the building area "
             "(x -100..100, y -10..60, z -100..100).\nMove the piece back, or delete it.");
         t.run(2);
     }},
    {"name_prompt",
     [](ScreenLayout& t) {
         t.edit_course();
         CanvasDialogInput::DialogParam(t.engine(), "My course", [](std::optional<std::string>) {});
         t.run(2);
     }},
    {"save_chooser",
     [](ScreenLayout& t) {
         t.edit_course();
         CanvasDialogSave::DialogParam(
             t.engine(), "Save to", true, [](std::int32_t) {}, true);
         t.run(2);
     }},
};

// Opens the view, then gathers all layout faults into one message, so a single failing case lists
// everything wrong on that screen.
TEST_P(ScreenLayout, NothingOverlapsOrLeavesTheScreenAndTextReads) {
    std::get<1>(GetParam()).open(*this);
    // A fatal assertion inside a helper leaves only that helper, not this test. Without this
    // return the check would go on to measure a half-opened view and report misleading faults.
    if (HasFatalFailure()) return;
    // The ratio goes along with the limit because the limit is in CSS pixels: at 2.625, 12 of them
    // are 31.5 physical pixels.
    const auto faults = layout_faults(engine_, {screen().pixel_ratio, 12.0f});
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
}

INSTANTIATE_TEST_SUITE_P(EveryView, ScreenLayout,
                         testing::Combine(testing::ValuesIn(kScreens), testing::ValuesIn(kViews)),
                         [](const testing::TestParamInfo<std::tuple<Screen, View>>& info) {
                             // Joins both names, screen first, as in "phone_915x412" + "_" +
                             // "title", so a failure tells the device and the view, and a filter
                             // can pick either.
                             return testing_names::readable(
                                 std::string(std::get<0>(info.param).name) + "_" +
                                 std::get<1>(info.param).name);
                         });

}  // namespace
}  // namespace game::test
