/*
 * Checks input scripts at three depths. The parse tests turn text into ScriptCommand lists and
 * look at kinds, arguments and line numbers. The InputScriptRun tests hand a parsed script to a
 * runner in a headless engine, advance it by frames and read back clicks, slider events and mouse
 * positions. The last test runs the built program as its own process and inspects the files it
 * leaves. A mistake shows as a ScriptError in the first group, and as exit status 1 with a message
 * in err_ in the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TestNames.h"
#include "app/InputScript.h"
#include "app/ProgramRun.h"
#include "app/SceneDump.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TempDir.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/image/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Widgets.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using Kind = ScriptCommand::Kind;

// The name given here is what error messages start with, as in "s.script:2: ", so the tests below
// can check which line is blamed.
std::vector<ScriptCommand> parse(const std::string& text) {
    std::istringstream in(text);
    return parse_input_script(in, "s.script");
}

TEST(InputScriptParse, CommandsAndArguments) {
    const auto c = parse(
        "# comment\n\nwait 3\nclick Button_OK\ndrag 1 2 3 4 10\ntype  two  blanks \n"
        "key back\ndump-scene\ndump-scene out.json\nwait-for Panel 20\nscreenshot a.png\nquit\n");
    ASSERT_EQ(c.size(), 10u);
    EXPECT_EQ(c[0].kind, Kind::Wait);
    EXPECT_EQ(c[0].line, 3);
    EXPECT_EQ(c[1].text, "Button_OK");
    EXPECT_EQ(c[2].numbers, (std::vector<float>{1, 2, 3, 4, 10}));
    // Only the one blank after the word type is a separator. The second leading blank, the double
    // one inside and the trailing one are all part of the text to type.
    EXPECT_EQ(c[3].text, " two  blanks ");
    // A dump-scene without a file name is accepted and leaves the text empty.
    EXPECT_EQ(c[5].text, "");
    EXPECT_EQ(c[6].text, "out.json");
    EXPECT_EQ(c[7].numbers, (std::vector<float>{20}));
    EXPECT_EQ(c[9].kind, Kind::Quit);
}

TEST(InputScriptParse, ChordsWheelAndOtherButtons) {
    const auto c = parse(
        "key Ctrl+Shift+Z\nkey f1\nwheel 10 20 -2\nright-drag 1 2 3 4 5\n"
        "middle-drag 1 2 3 4 5\ndrag 1 2 3 4 5\n");
    ASSERT_EQ(c.size(), 6u);
    // The parser keeps a chord as text and key_chord splits it, with the keys in the order
    // written.
    EXPECT_EQ(key_chord(c[0].text),
              (std::vector<eng::Key>{eng::Key::Ctrl, eng::Key::Shift, eng::Key::Z}));
    EXPECT_EQ(key_chord(c[1].text), (std::vector<eng::Key>{eng::Key::F1}));
    EXPECT_EQ(c[2].kind, Kind::Wheel);
    EXPECT_EQ(c[2].numbers, (std::vector<float>{10, 20, -2}));
    EXPECT_EQ(c[3].kind, Kind::Drag);
    // The three drags share one kind and differ only in the button: 0 for the left, 1 for the
    // right and 2 for the middle.
    EXPECT_EQ(c[3].button, 1);
    EXPECT_EQ(c[4].button, 2);
    EXPECT_EQ(c[5].button, 0);
}

TEST(InputScriptParse, NodeCommandsTakeANameThenNumbers) {
    const auto c = parse(
        "click Radius/Button_Plus\nslider Bank/Slider -12.5\n"
        "drag-node add_handle 40 -20 12\ntap-node add_point\n");
    ASSERT_EQ(c.size(), 4u);
    // A name with a slash stays one argument; the path is resolved when the command runs, not
    // here.
    EXPECT_EQ(c[0].text, "Radius/Button_Plus");
    EXPECT_EQ(c[1].kind, Kind::Slider);
    EXPECT_EQ(c[1].text, "Bank/Slider");
    EXPECT_EQ(c[1].numbers, (std::vector<float>{-12.5f}));
    EXPECT_EQ(c[2].kind, Kind::DragNode);
    EXPECT_EQ(c[2].numbers, (std::vector<float>{40, -20, 12}));
    EXPECT_EQ(c[3].kind, Kind::TapNode);
    EXPECT_EQ(c[3].text, "add_point");
}

// Covers missing, surplus and non-numeric arguments, fractions and negatives where a frame count
// is due, and unknown keys.
TEST(InputScriptParse, MistakesNameTheLine) {
    const char* bad[] = {"jump 1 2",
                         "wait",
                         "wait 1.5",
                         "tap 1",
                         "tap x 2",
                         "click",
                         "click a b",
                         "key F13",
                         "screenshot a.jpg",
                         "quit now",
                         "type",
                         "wait-for",
                         "drag 1 2 3 4 -1",
                         "slider a",
                         "slider 3",
                         "slider a b",
                         "slider a 1 2",
                         "tap-node",
                         "tap-node a 1",
                         "drag-node a 1 2",
                         "drag-node a 1 2 1.5",
                         "drag-node a 1 2 -3",
                         "slider a nan",
                         "key Ctrl+",
                         "key +Z",
                         "key Ctrl+F13",
                         "wheel 1 2",
                         "right-drag 1 2 3 4 1.5"};
    for (const char* line : bad) {
        try {
            // A valid line goes first, so the message must say 2: a parser that blamed the first
            // line each time would not pass.
            parse(std::string("wait 1\n") + line + "\n");
            ADD_FAILURE() << line;
        } catch (const ScriptError& e) {
            // rfind with position 0 looks at the start only, so this asks whether the message
            // begins with the file and line.
            EXPECT_EQ(std::string(e.what()).rfind("s.script:2: ", 0), 0u) << e.what();
        }
    }
}

// Counts are converted to frames: past the range a conversion would be undefined.
TEST(InputScriptParse, FrameCountsOutOfRangeNameTheLine) {
    // The limit is 10000000 for each command that takes a frame count. 10000001 is the nearest
    // case beyond it, and a float still tells the two apart, being exact for whole numbers up to
    // 16777216.
    for (const char* line :
         {"wait 1e10", "frames 10000001", "drag 1 2 3 4 3e9", "right-drag 1 2 3 4 3e38",
          "drag-node a 1 2 1e10", "wait-for a 2147483647"}) {
        try {
            parse(std::string("wait 1\n") + line + "\n");
            ADD_FAILURE() << line;
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("s.script:2: frame count out of range", 0), 0u)
                << e.what();
        }
    }
    // The limit itself is accepted, both for wait and for wait-for.
    EXPECT_EQ(parse("wait 10000000\nwait-for a 10000000\n").size(), 2u);
}

// Where the mouse went down and up, frame by frame.
class PressRecorder : public eng::Component {
  public:
    // Keeps references to the caller's vectors, which must therefore outlive the node this
    // component sits on.
    PressRecorder(std::vector<eng::Vec3>& presses, std::vector<eng::Vec3>& releases)
        : presses_(presses), releases_(releases) {}
    void update() override {
        const auto& input = engine().get<eng::Input>();
        // Two separate checks, so a frame that sees both a press and a release records both.
        if (input.mouse_button_down(0)) presses_.push_back(input.mouse_position());
        if (input.mouse_button_up(0)) releases_.push_back(input.mouse_position());
    }

  private:
    std::vector<eng::Vec3>& presses_;
    std::vector<eng::Vec3>& releases_;
};

// A headless engine with one small scene: a button, a toggle, a slider, a camera and nodes placed
// in and out of its view. The vectors are declared before engine_ and so destroyed after it, which
// the recorder's references need. The temporary folder also comes first because the engine is
// configured with its path.
class InputScriptRun : public testing::Test {
  protected:
    std::vector<eng::Vec3> presses_;
    std::vector<eng::Vec3> releases_;
    std::vector<float> slider_values_;
    eng::test::TempDir dir_;
    eng::Engine engine_{eng::EngineConfig::headless(dir_.path())};
    std::ostringstream out_, err_;
    int clicks_ = 0;

    InputScriptRun() {
        engine_.scenes().register_scene("s", [this](eng::Scene& s) {
            eng::Node& canvas = eng::make_canvas(s, "Canvas");
            // Anchored to the top left corner: the offset puts the centre 150 px in and 100 px
            // down, and the size then makes the button cover 50 to 250 across and 50 to 150 down.
            eng::make_button(canvas, "Go", "Go",
                             eng::Placement::at({0, 1}, {200, 100}, {150, -100}))
                .clicked.add_listener([this] { ++clicks_; });
            eng::make_toggle(canvas, "Check", "Check", eng::Placement::centre({300, 60}))
                .set_is_on(true);
            eng::make_slider(canvas, "Speed", eng::Placement::centre({300, 40}, {0, -200}), 0, 9,
                             true)
                .set_value(4);
            eng::Node& cam = s.create_node("Camera");
            cam.add_component<eng::Camera>();
            // Seen from a camera at the origin looking along +z, Target is in view, Behind has a
            // negative depth, and Aside is ten times as far to the side as it is deep, well
            // outside the picture.
            s.create_node("Target").set_position({2.0f, 0.0f, 10.0f});
            s.create_node("Behind").set_position({0.0f, 0.0f, -5.0f});
            s.create_node("Aside").set_position({50.0f, 0.0f, 5.0f});
            s.create_node("Recorder").add_component<PressRecorder>(presses_, releases_);
        });
        engine_.scenes().load("s");
        engine_.run_frames(1);
        // Added after the slider was set to 4 in the scene, so slider_values_ holds only the
        // changes a script causes.
        engine_.scenes().find("Speed")->get_component<eng::Slider>()->value_changed.add_listener(
            [this](float v) { slider_values_.push_back(v); });
    }
    // Parses the script, gives the engine a runner for it and advances the given number of frames.
    // A script that needs more frames is left unfinished, so long waits need a larger count. The
    // engine owns the runner; the reference is for reading its exit status.
    InputScriptRunner& run(const std::string& script, int frames = 100) {
        auto& r = engine_.add<InputScriptRunner>(
            std::make_unique<InputScriptRunner>(engine_, parse(script), "s.script", out_, err_));
        engine_.run_frames(frames);
        return r;
    }
};

TEST_F(InputScriptRun, ClicksTapsAndQuits) {
    // The button's centre is 150 px from the left and 100 px from the top.
    auto& r = run("click Go\ntap 150 100\ntap 150 600\nquit\nclick Go\n");
    // The click and the first tap count. The tap at 150, 600 lands below the button, and the click
    // after quit never runs.
    EXPECT_EQ(clicks_, 2);
    EXPECT_TRUE(engine_.quit_requested());
    EXPECT_EQ(r.exit_status(), 0);
}

TEST_F(InputScriptRun, ClickByPathAndSliderByDrag) {
    auto& r = run("click Canvas/Go\nslider Speed 7\nslider Canvas/Speed 20\n");
    EXPECT_EQ(r.exit_status(), 0) << err_.str();
    EXPECT_EQ(clicks_, 1);
    // Dragged as a finger would: the slider's own events set it, within its range.
    const auto* speed = engine_.scenes().find("Speed")->get_component<eng::Slider>();
    // 20 is past the end of the range, so the second drag stops at 9.
    EXPECT_EQ(speed->value(), 9.0f);
    EXPECT_EQ(slider_values_.front(), 5.0f) << "the knob is carried, it does not jump";
    // The drag from 4 to 7 reports 5 first and reaches 7 on the way; the second drag then carries
    // on from there.
    EXPECT_NE(std::find(slider_values_.begin(), slider_values_.end(), 7.0f), slider_values_.end());
}

TEST_F(InputScriptRun, NodeCommandsPressWhereTheNodeShows) {
    // The target stands 10 units in front of the camera, 2 to the right: on the right half
    // of the screen, at mid height.
    auto& r = run("tap-node Target\ndrag-node Target 30 40 3\n");
    EXPECT_EQ(r.exit_status(), 0) << err_.str();
    // One press for the tap and one for the drag, both at the same place because the node does not
    // move.
    ASSERT_EQ(presses_.size(), 2u);
    // The expected point comes from the camera's own projection, so the test does not depend on
    // the field of view or the window size.
    const eng::Vec3 at =
        engine_.scenes().find("Camera")->get_component<eng::Camera>()->world_to_screen(
            {2.0f, 0.0f, 10.0f});
    for (const eng::Vec3& p : presses_) {
        EXPECT_NEAR(p.x, at.x, 0.01f);
        EXPECT_NEAR(p.y, at.y, 0.01f);
    }
    // The last release ends the drag, so it lies 30 px right of the press and 40 px below it. The
    // y here grows upwards, hence the minus.
    ASSERT_FALSE(releases_.empty());
    EXPECT_NEAR(releases_.back().x, at.x + 30.0f, 0.01f);
    EXPECT_NEAR(releases_.back().y, at.y - 40.0f, 0.01f) << "DY counts downwards";
}

// A one-command script and a part of the message it must give. The script also serves as the name
// of the test case.
struct Refusal {
    const char* script;
    const char* message;
};

class InputScriptRefusal : public InputScriptRun, public testing::WithParamInterface<Refusal> {};

TEST_P(InputScriptRefusal, StopsTheScriptWithoutPressing) {
    // Five frames are enough, since the refusal comes at the first command.
    auto& r = run(GetParam().script, 5);
    EXPECT_EQ(r.exit_status(), 1);
    EXPECT_NE(err_.str().find(GetParam().message), std::string::npos) << err_.str();
    // The target is checked before the mouse goes down, so a refused command leaves no press
    // behind.
    EXPECT_TRUE(presses_.empty());
}

// A missing node, one behind the camera and one off the screen each get their own message. Go
// exists but is a button, so the slider command does not accept it by name alone.
INSTANTIATE_TEST_SUITE_P(
    NodeCommands, InputScriptRefusal,
    testing::Values(
        Refusal{"tap-node Nothing\n", "s.script:1: tap-node: no active node named \"Nothing\""},
        Refusal{"tap-node Behind\n", "\"Behind\" cannot be reached: it is behind the camera"},
        Refusal{"drag-node Aside 1 1 1\n", "\"Aside\" cannot be reached: it is off the screen"},
        Refusal{"slider Go 3\n", "slider: no visible slider named \"Go\""},
        Refusal{"click Canvas/Nothing\n", "click: no visible control named \"Canvas/Nothing\""}),
    testing_names::by(&Refusal::script));

TEST_F(InputScriptRun, AMissingControlStopsTheScript) {
    auto& r = run("wait 1\nclick Nothing\nclick Go\n");
    EXPECT_EQ(r.exit_status(), 1);
    // The script has no quit: the failure itself asks the engine to stop, so a broken script does
    // not leave the program running.
    EXPECT_TRUE(engine_.quit_requested());
    EXPECT_EQ(clicks_, 0);
    EXPECT_NE(err_.str().find("s.script:2: click: no visible control named \"Nothing\""),
              std::string::npos);
}

TEST_F(InputScriptRun, WaitForGivesUp) {
    // Canvas is already there, so the first wait passes. Later never appears, and its 5 frames run
    // out well within the 20 given, so the click is not reached.
    auto& r = run("wait-for Canvas\nwait-for Later 5\nclick Go\n", 20);
    EXPECT_EQ(r.exit_status(), 1);
    EXPECT_NE(err_.str().find("s.script:2: wait-for"), std::string::npos);
    EXPECT_EQ(clicks_, 0);
}

TEST_F(InputScriptRun, DumpSceneShowsTheTreeAndTheControlStates) {
    const fs::path file = dir_.path() / "dump.json";
    run("dump-scene " + file.string() + "\n");
    std::ifstream in(file);
    const auto j = nlohmann::json::parse(in);
    const auto& scene = j.at("scenes").at(0);
    EXPECT_EQ(scene.at("name"), "s");
    // The canvas is the first node the scene creates, so it is the first in the dump.
    const auto& canvas = scene.at("nodes").at(0);
    for (const char* key : {"name", "active", "position", "components", "children"}) {
        EXPECT_TRUE(canvas.contains(key)) << key;
    }
    std::map<std::string, nlohmann::json> by_name;
    // A std::function, because the lambda has to call itself by name. If two nodes share a name,
    // the one visited later replaces the earlier one in the map.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
        by_name[n.at("name")] = n;
        for (const auto& c : n.at("children")) walk(c);
    };
    walk(canvas);
    auto component = [&](const std::string& node, const std::string& type) {
        for (const auto& c : by_name.at(node).at("components")) {
            if (c.at("type") == type) return c;
        }
        // A missing component gives a null value, on which at() throws, so the test fails instead
        // of passing unnoticed.
        return nlohmann::json();
    };
    EXPECT_EQ(component("Text", "Text").at("text"), "Go");
    EXPECT_EQ(component("Check", "Toggle").at("is_on"), true);
    EXPECT_EQ(component("Speed", "Slider").at("value"), 4.0);
    // Left, top, width and height from the top left corner: the centre at 150, 100 less half of
    // 200 by 100 gives 50, 50.
    EXPECT_EQ(by_name.at("Go").at("rect"), (nlohmann::json{50, 50, 200, 100}));
}

// The whole program, offscreen: opens each dialog, answers it and takes screenshots.
TEST(InputScriptProgram, DialogsScript) {
    if (!fs::exists(ROLLWAY_BINARY)) GTEST_SKIP() << "the rollway program is not built";
    eng::test::TempDir dir;
    ASSERT_EQ(app::test::run_program(dir.path(),
                                     "--data-dir data --scene DialogTest --input-script '" +
                                         std::string(ROLLWAY_TEST_DATA) + "/ui/dialogs.script'"),
              0)
        << "see " << dir.path() / "err.txt";

    std::ifstream err_file(dir.path() / "err.txt");
    const std::string err((std::istreambuf_iterator<char>(err_file)), {});
    // Without a window the screenshots must still exist, but their size and colours are not looked
    // at.
    const bool drawn = err.find("Running without a window") == std::string::npos;
    for (const char* shot :
         {"start.png", "dialog.png", "prompt.png", "save.png", "save-name.png", "load.png"}) {
        ASSERT_TRUE(fs::exists(dir.path() / shot)) << shot;
        if (!drawn) continue;
        const eng::Image image = eng::read_png(dir.path() / shot);
        EXPECT_EQ(image.width(), 1280) << shot;
        // A dialog panel is near-white left of the middle of the screen (between the slot
        // chooser's first two rows, beside the message and the prompt's title).
        const uint8_t* centre = image.pixel(380, 272);
        // The sum of the three channels must be above 660, an average of 220 each; the bytes are
        // widened to int before they are added.
        EXPECT_GT(centre[0] + centre[1] + centre[2], 3 * 220) << shot;
    }

    // The label the test scene shows the last answer in.
    auto result = [&](const char* file) {
        std::ifstream in(dir.path() / file);
        const auto j = nlohmann::json::parse(in);
        for (const auto& n : j.at("scenes").at(0).at("nodes")) {
            for (const auto& panel : n.at("children")) {
                for (const auto& c : panel.at("children")) {
                    if (c.at("name") == "Result") return c.at("components").at(1).at("text");
                }
            }
        }
        return nlohmann::json();
    };
    EXPECT_EQ(result("saved.json"), "Slot: 2");
    EXPECT_EQ(result("loaded.json"), "Slot: 5");
    // Read after the program has ended, so the name must have reached the preferences file and not
    // just memory.
    std::ifstream prefs(dir.path() / "data" / "prefs.json");
    const std::string stored((std::istreambuf_iterator<char>(prefs)), {});
    EXPECT_NE(stored.find("Slot Loop"), std::string::npos);
}

}  // namespace
}  // namespace app
