#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/input/Keys.h"

namespace CLI {
class App;
}
namespace eng {
class Engine;
struct EngineConfig;
}  // namespace eng

namespace app {

// One line of an input script. Coordinates are window pixels from the top-left corner, as
// in a screenshot.
struct ScriptCommand {
    enum class Kind {
        Wait,        // wait N / frames N: N frames
        Sleep,       // sleep S: S seconds of real time
        Click,       // click NAME|PATH: tap the centre of the visible control of that name
        Slider,      // slider NAME|PATH VALUE: drag the slider's knob to VALUE
        Tap,         // tap X Y
        Press,       // press X Y
        Move,        // move X Y
        Release,     // release X Y
        Drag,        // drag X1 Y1 X2 Y2 FRAMES; right-drag and middle-drag with those buttons
        DragNode,    // drag-node NAME DX DY FRAMES: from where the node shows on screen
        TapNode,     // tap-node NAME: where the node shows on screen
        Wheel,       // wheel X Y STEPS: the pointer there, the wheel turned (+ away)
        Key,         // key NAME or a chord such as Ctrl+Shift+Z
        Type,        // type TEXT (the rest of the line)
        Screenshot,  // screenshot FILE (.png), written when the next frame is complete
        DumpScene,   // dump-scene [FILE]: the node trees as JSON, to stdout without a file
        WaitFor,     // wait-for NAME [FRAMES]: until an active node of that name exists
        Quit,
    };
    Kind kind = Kind::Wait;
    int line = 0;
    std::vector<float> numbers;
    std::string text;  // node name, key name, text to type, file
    int button = 0;    // Drag: 0 left, 1 right, 2 middle
};

// The keys of a key name or a chord of names joined by "+" ("Ctrl+Shift+Z"); none when a
// name is unknown or a part is empty.
std::optional<std::vector<eng::Key>> key_chord(const std::string& text);

class ScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One command a line; blank lines and lines starting with "#" are skipped. Throws
// ScriptError naming the line for an unknown command or bad arguments.
std::vector<ScriptCommand> parse_input_script(std::istream& in, const std::string& source);
std::vector<ScriptCommand> load_input_script(const std::filesystem::path& file);

// Plays a script in the frame loop: each command runs once the input of the previous one
// has been played. A missing control or a failed wait stops the script with a message
// and quits the engine with exit status 1; "quit" quits with 0. After the last command
// the game runs on.
class InputScriptRunner : public eng::Subsystem {
  public:
    InputScriptRunner(eng::Engine& engine, std::vector<ScriptCommand> commands, std::string source,
                      std::ostream& out, std::ostream& err);

    void begin_frame() override;
    bool finished() const { return next_ >= commands_.size(); }
    int exit_status() const { return status_; }

  private:
    // Returns false when the command has to wait for later frames.
    bool run(const ScriptCommand& c);
    void fail(const ScriptCommand& c, const std::string& message);

    eng::Engine& engine_;
    std::vector<ScriptCommand> commands_;
    std::string source_;
    std::ostream& out_;
    std::ostream& err_;
    size_t next_ = 0;
    int wait_frames_ = 0;
    double wait_until_ = -1.0;
    int wait_for_left_ = -1;
    int status_ = 0;
};

// "--platform desktop|android" and "--input-script FILE".
struct ScriptOptions {
    std::string platform = "desktop";
    std::filesystem::path input_script;
};
void add_script_options(CLI::App& cli, ScriptOptions& options);
void apply_script_options(const ScriptOptions& options, eng::EngineConfig& config);
// Adds the runner to the engine when a script was given. Returns it (or null); throws
// ScriptError when the script cannot be read.
InputScriptRunner* install_input_script(eng::Engine& engine, const ScriptOptions& options,
                                        std::ostream& out, std::ostream& err);

}  // namespace app
