/*
 * Turns a text script into commands and plays them through the engine's input. The parser checks
 * words, argument counts, numbers and key names up front, so such mistakes are reported with their
 * line before anything plays. The runner then works through the commands from begin_frame, moving
 * on only when queued input, a frame count or a sleep has run out. Controls and nodes are looked
 * up when their command runs, since they depend on the scene at that moment. A failure there sets
 * status 1, skips the rest and quits the engine.
 */
#include "app/InputScript.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/OptionChecks.h"
#include "app/SceneDump.h"
#include "app/ScriptTargets.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/math/NumberText.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

// Sections: the command table (Syntax); parsing a script into commands, with the line
// of every error; the runner, which plays one command once the input of the one before
// has been played; the command-line options.

namespace app {

namespace {
using Kind = ScriptCommand::Kind;

// One row per script word. Several words may share a kind, as the three drags do, and the parser
// then tells them apart by the word.
struct Syntax {
    const char* word;
    Kind kind;
    int numbers;  // numeric arguments
    bool text;    // a name or text comes first (before any numbers)
    // Allows leaving out all arguments, not the name alone.
    bool optional_text;
};

// For "type" and "wait-for" only the word and kind of the row count, because parse_input_script
// reads their arguments itself before it looks at the other columns.
constexpr Syntax kSyntax[] = {
    {"wait", Kind::Wait, 1, false, false},
    {"frames", Kind::Wait, 1, false, false},
    {"sleep", Kind::Sleep, 1, false, false},
    {"click", Kind::Click, 0, true, false},
    {"slider", Kind::Slider, 1, true, false},
    {"drag-node", Kind::DragNode, 3, true, false},
    {"tap-node", Kind::TapNode, 0, true, false},
    {"tap", Kind::Tap, 2, false, false},
    {"press", Kind::Press, 2, false, false},
    {"move", Kind::Move, 2, false, false},
    {"release", Kind::Release, 2, false, false},
    {"drag", Kind::Drag, 5, false, false},
    {"right-drag", Kind::Drag, 5, false, false},
    {"middle-drag", Kind::Drag, 5, false, false},
    {"wheel", Kind::Wheel, 3, false, false},
    {"key", Kind::Key, 0, true, false},
    {"type", Kind::Type, 0, true, false},
    {"screenshot", Kind::Screenshot, 0, true, false},
    {"dump-scene", Kind::DumpScene, 0, true, true},
    {"wait-for", Kind::WaitFor, 0, true, false},
    {"quit", Kind::Quit, 0, false, false},
};

constexpr int kDefaultWaitForFrames = 600;  // frames a `wait-for` waits without a count
// A slider's knob is dragged over this many frames, as a quick finger would.
constexpr int kSliderDragFrames = 8;

// The carriage return is among the blanks, so scripts with Windows line ends parse the same. Text
// of nothing but blanks gives an empty string.
std::string trim(const std::string& s) {
    const size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Splits at runs of white space and knows no quoting, so a name with a blank in it counts as two
// arguments.
std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

ScriptError error_at(const std::string& source, int line, const std::string& message) {
    return ScriptError(source + ":" + std::to_string(line) + ": " + message);
}
}  // namespace

// Splits at each plus sign and keeps the keys in the order written; one unknown part makes the
// whole chord fail. A plus at the very end leaves an empty last part, which is looked up like the
// others, as substr accepts a start equal to the length.
std::optional<std::vector<eng::Key>> key_chord(const std::string& text) {
    std::vector<eng::Key> keys;
    size_t start = 0;
    while (true) {
        const size_t plus = text.find('+', start);
        const std::string part =
            text.substr(start, plus == std::string::npos ? plus : plus - start);
        const std::optional<eng::Key> k = eng::key_from_name(part);
        if (!k) return std::nullopt;
        keys.push_back(*k);
        if (plus == std::string::npos) return keys;
        start = plus + 1;
    }
}

// Reads one command per line and throws a ScriptError at the first bad one, so the caller gets a
// complete list or none. Blank lines and lines starting with # are skipped but still counted,
// which keeps the reported number equal to the line in the file.
std::vector<ScriptCommand> parse_input_script(std::istream& in, const std::string& source) {
    std::vector<ScriptCommand> out;
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        const std::string text = trim(raw);
        if (text.empty() || text[0] == '#') continue;
        const size_t space = text.find_first_of(" \t");
        const std::string word = text.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : trim(text.substr(space));
        const Syntax* syntax = nullptr;
        for (const auto& s : kSyntax) {
            if (word == s.word) syntax = &s;
        }
        if (!syntax) throw error_at(source, line, "unknown command \"" + word + "\"");

        ScriptCommand c;
        c.kind = syntax->kind;
        c.line = line;
        // Works on the raw line, because trimming would lose blanks that are meant to be typed. A
        // line of "type", two spaces and "ab" types one space and then "ab"; only a final carriage
        // return is dropped.
        if (c.kind == Kind::Type) {
            // Everything after the one space that ends the word, blanks included.
            const size_t start = raw.find(word) + word.size() + 1;
            std::string typed = start < raw.size() ? raw.substr(start) : "";
            if (!typed.empty() && typed.back() == '\r') typed.pop_back();
            if (typed.empty()) throw error_at(source, line, "type needs the text to type");
            c.text = typed;
            out.push_back(std::move(c));
            continue;
        }
        std::vector<std::string> args = words(rest);
        if (c.kind == Kind::WaitFor) {
            if (args.empty() || args.size() > 2) {
                throw error_at(source, line,
                               "wait-for needs a node name and may take a frame count");
            }
            c.text = args[0];
            const auto frames = args.size() == 2 ? eng::parse_int(args[1]) : kDefaultWaitForFrames;
            // Reading args[1] here is in range: the default count is a valid one, so this can fail
            // only when a second argument was given.
            if (!frames || *frames < 0) throw error_at(source, line, "bad frame count " + args[1]);
            c.numbers.push_back(static_cast<float>(*frames));
            out.push_back(std::move(c));
            continue;
        }
        if (syntax->text) {
            // "slider Volume 0.5" has two arguments, the name and one number. The name is taken
            // off, so that what remains is numbers for the checks below.
            if (args.size() == static_cast<size_t>(syntax->numbers) + 1) {
                c.text = args[0];
                args.erase(args.begin());
            } else if (!(syntax->optional_text && args.empty())) {
                throw error_at(source, line,
                               syntax->numbers == 0
                                   ? word + " needs one name"
                                   : word + " needs a name and " + std::to_string(syntax->numbers) +
                                         " numbers");
            }
        }
        // Commands with a name have had their count checked already; this is for those made up of
        // numbers alone. A "dump-scene" without arguments passes with zero of both.
        if (static_cast<int>(args.size()) != syntax->numbers) {
            throw error_at(source, line,
                           word + " needs " + std::to_string(syntax->numbers) + " numbers");
        }
        for (const auto& a : args) {
            const auto v = eng::parse_float(a);
            // Infinities and NaN are refused along with text that is no number, as they would be
            // useless as positions and times.
            if (!v || !std::isfinite(*v)) throw error_at(source, line, "not a number: " + a);
            c.numbers.push_back(*v);
        }
        // In these kinds the frame count is the last number, so back() finds it: the 12 in "drag
        // 10 10 200 10 12". Sleep is left out because it takes seconds, which may be fractions.
        const bool counts_frames =
            c.kind == Kind::Wait || c.kind == Kind::Drag || c.kind == Kind::DragNode;
        // The cast drops the fraction, so 2.5 becomes 2, differs from itself and is refused.
        if (counts_frames &&
            (c.numbers.back() < 0 || c.numbers.back() != static_cast<int>(c.numbers.back()))) {
            throw error_at(source, line, "frame counts are whole numbers");
        }
        // The three drags share a kind, so the word is the only thing left that names the button.
        // A plain drag keeps the command's default.
        if (word == "right-drag") c.button = 1;
        if (word == "middle-drag") c.button = 2;
        if (c.kind == Kind::Key && !key_chord(c.text)) {
            throw error_at(source, line, "unknown key " + c.text);
        }
        // The comparison heeds case, so a name ending in .PNG is refused.
        if (c.kind == Kind::Screenshot && std::filesystem::path(c.text).extension() != ".png") {
            throw error_at(source, line, "screenshots are .png files");
        }
        out.push_back(std::move(c));
    }
    return out;
}

std::vector<ScriptCommand> load_input_script(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw ScriptError("cannot read the input script " + file.string());
    return parse_input_script(in, file.string());
}

// Keeps references to the engine and both streams, so they have to outlive the runner. The source
// name serves only to start error messages.
InputScriptRunner::InputScriptRunner(eng::Engine& engine, std::vector<ScriptCommand> commands,
                                     std::string source, std::ostream& out, std::ostream& err)
    : engine_(engine),
      commands_(std::move(commands)),
      source_(std::move(source)),
      out_(out),
      err_(err) {}

// Moving next_ past the last command ends the script, so nothing more is played while the engine
// shuts down. Callers must return false from run() afterwards, or begin_frame would advance next_
// beyond the end.
void InputScriptRunner::fail(const ScriptCommand& c, const std::string& message) {
    err_ << source_ << ":" << c.line << ": " << message << std::endl;
    engine_.log().error("input script stopped: " + message);
    status_ = 1;
    next_ = commands_.size();
    engine_.quit();
}

// Runs as many commands as it can in one call and returns at the first thing that has to wait.
// Commands that leave nothing to wait for, such as a scene dump, therefore follow each other
// within the same frame.
void InputScriptRunner::begin_frame() {
    auto& input = engine_.get<eng::Input>();
    while (!finished()) {
        // The input of the last command plays out before the next command runs.
        if (!input.script().done()) return;
        // After "wait 3" this counts down to 2 in the same call, then to 1 and 0 in the next two,
        // so the following command runs three calls after the wait. "wait 0" does not delay it at
        // all.
        if (wait_frames_ > 0) {
            --wait_frames_;
            return;
        }
        // A negative value means that no sleep is running.
        if (wait_until_ >= 0.0) {
            if (engine_.time().real_time_since_startup() < wait_until_) return;
            wait_until_ = -1.0;
        }
        // False means either that the command wants another try at the next call, as wait-for
        // does, or that the script has ended; next_ must not move in either case.
        if (!run(commands_[next_])) return;
        ++next_;
    }
}

// Starts one command. It queues input or sets a wait and returns at once; begin_frame does the
// waiting.
bool InputScriptRunner::run(const ScriptCommand& c) {
    auto& input = engine_.get<eng::Input>();
    auto& script = input.script();
    const float h = input.screen_height();
    // Script coordinates count from the top; the engine's from the bottom.
    auto x = [&](size_t i) { return c.numbers[i]; };
    // On a screen 720 high, a script y of 100 becomes 620. The height is read anew for each
    // command, so a resized window is followed.
    auto y = [&](size_t i) { return h - c.numbers[i]; };

    switch (c.kind) {
        case Kind::Wait:
            wait_frames_ = static_cast<int>(c.numbers[0]);
            break;
        case Kind::Sleep:
            wait_until_ = engine_.time().real_time_since_startup() + c.numbers[0];
            break;
        case Kind::Click: {
            eng::Node* node = find_script_control(engine_, c.text);
            if (!node) {
                fail(c, "click: no visible control named \"" + c.text + "\"");
                return false;
            }
            // The tap goes to the middle of the control's rectangle, already in the engine's
            // coordinates and so without the flip.
            const eng::Rect r = eng::screen_rect_of(*node);
            script.tap(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
            break;
        }
        case Kind::Slider: {
            eng::Node* node = find_script_control(engine_, c.text);
            // A missing control and one that is not a slider end in the same message.
            const auto* slider = node ? node->get_component<eng::Slider>() : nullptr;
            if (!slider) {
                fail(c, "slider: no visible slider named \"" + c.text + "\"");
                return false;
            }
            // Press on the knob where it stands, then carry it to the value.
            const eng::Vec3 from = slider_knob_at(*slider, slider->value());
            const eng::Vec3 to = slider_knob_at(*slider, c.numbers[0]);
            script.drag(from.x, from.y, to.x, to.y, kSliderDragFrames);
            break;
        }
        case Kind::DragNode:
        case Kind::TapNode: {
            const char* word = c.kind == Kind::TapNode ? "tap-node" : "drag-node";
            eng::Node* node = find_script_node(engine_, c.text);
            if (!node) {
                fail(c, std::string(word) + ": no active node named \"" + c.text + "\"");
                return false;
            }
            std::string why;
            const auto at = node_on_screen(engine_, *node, why);
            if (!at) {
                fail(c, std::string(word) + ": \"" + c.text + "\" cannot be reached: " + why);
                return false;
            }
            // The drag is relative to where the node is now: from y 300, a DY of 50 ends at 250,
            // which is lower on the screen.
            if (c.kind == Kind::TapNode) {
                script.tap(at->x, at->y);
            } else {
                // DX, DY count as script coordinates do: right and down.
                script.drag(at->x, at->y, at->x + c.numbers[0], at->y - c.numbers[1],
                            static_cast<int>(c.numbers[2]));
            }
            break;
        }
        case Kind::Tap:
            script.tap(x(0), y(1));
            break;
        case Kind::Press:
            script.press(x(0), y(1));
            break;
        case Kind::Move:
            script.move(x(0), y(1));
            break;
        case Kind::Release:
            script.release(x(0), y(1));
            break;
        case Kind::Drag:
            script.drag(x(0), y(1), x(2), y(3), static_cast<int>(c.numbers[4]), c.button);
            break;
        case Kind::Wheel:
            script.wheel(x(0), y(1), c.numbers[2]);
            break;
        case Kind::Key:
            // The result is used without a test because parse_input_script has already refused
            // chords that key_chord cannot read.
            script.chord(*key_chord(c.text));
            break;
        case Kind::Type:
            script.type(c.text);
            break;
        case Kind::Screenshot:
            // Uses find(), whose result may be null, so a run without a renderer stops with a
            // message.
            if (auto* r = engine_.find<eng::Renderer>()) {
                r->request_screenshot(c.text);
            } else {
                fail(c, "screenshot: there is no renderer");
                return false;
            }
            // One frame for the picture to be drawn and written.
            wait_frames_ = 1;
            break;
        case Kind::DumpScene: {
            const std::string json = dump_scenes(engine_).dump(2);
            if (c.text.empty()) {
                out_ << json << std::endl;
            } else {
                std::ofstream f(c.text);
                f << json << '\n';
                // Testing the stream after the write covers a file that could not be opened as
                // well as a write that failed.
                if (!f) {
                    fail(c, "dump-scene: cannot write " + c.text);
                    return false;
                }
            }
            break;
        }
        // Looks once per call and stays on this command until the node exists. With a count of 2
        // the counter goes 2, 1, 0 over three calls and the third look fails the script, so a
        // count of 0 means a single look.
        case Kind::WaitFor:
            if (engine_.scenes().find(c.text)) {
                // Back to -1, the mark for "not started", so that the next wait-for loads its own
                // count.
                wait_for_left_ = -1;
                break;
            }
            if (wait_for_left_ < 0) wait_for_left_ = static_cast<int>(c.numbers[0]);
            if (wait_for_left_-- == 0) {
                wait_for_left_ = -1;
                fail(c, "wait-for: no node named \"" + c.text + "\" appeared");
            }
            return false;
        case Kind::Quit:
            engine_.quit();
            // Ends the script, and the false below keeps begin_frame from stepping past this
            // position.
            next_ = commands_.size();
            return false;
    }
    return true;
}

// The options are written into `options` during the parse, so it has to live until then. Both
// values are checked by the parser, which rejects an unknown platform or a script file that does
// not exist.
void add_script_options(CLI::App& cli, ScriptOptions& options) {
    cli.add_option("--platform", options.platform,
                   "Behave as on this platform: desktop, or android (the mouse is one finger, "
                   "Escape is the Back key)")
        ->check(one_of({"desktop", "android"}));
    cli.add_option("--input-script", options.input_script,
                   "Play this input script (see README): clicks, taps, keys, screenshots")
        ->check(CLI::ExistingFile);
}

// Anything but "android" gives the desktop, an empty string included.
void apply_script_options(const ScriptOptions& options, eng::EngineConfig& config) {
    config.platform =
        options.platform == "android" ? eng::Platform::Android : eng::Platform::Desktop;
}

// Returns null when no script was asked for. The script is loaded first, so a bad one throws
// ScriptError before anything is added to the engine. The engine owns the runner, and the pointer
// is good only as long as the engine keeps it.
InputScriptRunner* install_input_script(eng::Engine& engine, const ScriptOptions& options,
                                        std::ostream& out, std::ostream& err) {
    if (options.input_script.empty()) return nullptr;
    auto commands = load_input_script(options.input_script);
    return &engine.add<InputScriptRunner>(std::make_unique<InputScriptRunner>(
        engine, std::move(commands), options.input_script.string(), out, err));
}

}  // namespace app
