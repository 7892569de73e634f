/*
 * Turns a course script into command, rail and camera lists, one line at a time.
 * read_course_script empties the lists, splits the text and hands the lines to one ScriptReader,
 * which writes straight into the caller's lists and remembers which rail is being filled. Line
 * order therefore matters: vertices go to the current rail until a splitter or an elevator entry
 * closes it. A line is checked before it adds anything, and a ParseError gets its line number on
 * the way out.
 */
#include "game/model/CourseScript.h"

#include <cmath>
#include <string>

#include "engine/math/NumberText.h"
#include "engine/platform/TextResources.h"
#include "game/model/TextCells.h"

namespace game {

namespace {

// substr stops at the end of the line, so a line shorter than the keyword is simply unequal: "CAM"
// does not match "CAMERA".
bool starts_with(std::string_view line, std::string_view keyword) {
    return line.substr(0, keyword.size()) == keyword;
}

// A number a script writes by hand is a few characters; anything much longer is not one
// (and would only be copied about).
constexpr size_t kMaxCellChars = 64;

// The first `used` cells of a line, each at most kMaxCellChars long.
void check_cell_lengths(const std::vector<std::string>& cells, size_t used) {
    // Cells past `used` are not looked at, so their length is free. A cell of 64 characters passes
    // and one of 65 throws; the message counts cells from 1.
    for (size_t i = 0; i < cells.size() && i < used; ++i) {
        if (cells[i].size() > kMaxCellChars) {
            throw eng::ParseError("cell " + std::to_string(i + 1) + " is " +
                                  std::to_string(cells[i].size()) + " characters long, more than " +
                                  std::to_string(kMaxCellChars));
        }
    }
}

// The parser reads "nan", "inf" and a value beyond the float range (as an infinity); none
// of them is a place, a handle or an angle the builder can use.
float finite(float v, std::string_view what) {
    if (!std::isfinite(v)) {
        throw eng::ParseError(std::string(what) + " is not a finite number");
    }
    return v;
}

eng::Vec3 finite(eng::Vec3 v, std::string_view what) {
    finite(v.x, what);
    finite(v.y, what);
    finite(v.z, what);
    return v;
}

// A keyword line's cells, checked for the count its keyword needs.
class KeywordCells {
  public:
    KeywordCells(std::string_view line, std::string_view keyword, size_t values)
        : cells_(split_cells(line, '\t')) {
        // The keyword is a cell too, hence the + 1: CAMERA with 6 values needs 7 cells. Extra
        // cells are ignored. number() has no bounds check of its own and relies on this one for
        // indexes up to `values`.
        if (cells_.size() < values + 1) {
            throw eng::ParseError(std::string(keyword) + " needs " + std::to_string(values) +
                                  " values, has " + std::to_string(cells_.size() - 1));
        }
        check_cell_lengths(cells_, values + 1);
    }
    float number(int i, std::string_view what) const {
        return finite(eng::parse_float_or_throw(cells_[i], what), what);
    }
    eng::Vec3 vec(int i, std::string_view what) const {
        return finite(RailVertex::cell_to_vec(cells_, i), what);
    }

  private:
    std::vector<std::string> cells_;
};

class ScriptReader {
  public:
    ScriptReader(RailCommandList& commands, RailVertexLists& rails, RailCameraList& cameras)
        : commands_(commands), rails_(rails), cameras_(cameras) {}

    void read_line(std::string_view line) {
        if (starts_with(line, ";")) return;
        if (starts_with(line, "ELEVATOR_BUILD")) {
            const KeywordCells c(line, "ELEVATOR_BUILD", 5);
            // The arguments are parsed before push_back runs, so a bad cell throws with the
            // command list unchanged.
            commands_.push_back(RailCommand::CreateElevator(c.vec(1, "foot"), c.number(4, "turn"),
                                                            c.number(5, "handle length")));
        } else if (starts_with(line, "ELEVATOR_ENTER")) {
            const KeywordCells c(line, "ELEVATOR_ENTER", 1);
            enter_elevator(c.number(1, "handle length"));
        } else if (starts_with(line, "SWITCH2")) {
            const KeywordCells c(line, "SWITCH2", 2);
            commands_.push_back(RailCommand::CreateSplitter(c.number(1, "exit 0 handle length"),
                                                            c.number(2, "exit 1 handle length")));
            // Only a rail with points is closed. After a second SWITCH2 in a row the empty rail
            // stays current, and before the first vertex no rail is opened.
            if (current_rail_has_points()) start_rail();
        } else if (starts_with(line, "CAMERA")) {
            const KeywordCells c(line, "CAMERA", 6);
            cameras_.push_back(
                RailCamera::Create(c.vec(1, "camera position"), c.vec(4, "camera rotation")));
        } else if (line == "END") {
            // Marks the end of the course for people reading the script; nothing follows
            // from it.
        } else if (RailVertexPtr v = read_vertex(line)) {
            // The first rail is opened only once a vertex has passed its checks, so a script
            // without vertices leaves the rail list empty.
            if (!has_current_) start_rail();
            rails_[current_].push_back(std::move(v));
        }
    }

  private:
    static RailVertexPtr read_vertex(std::string_view line) {
        // Short lines are skipped, whatever they hold.
        const std::vector<std::string> cells = split_cells(line, '\t');
        constexpr auto kCells = static_cast<size_t>(RailVertex::kScriptLineCells);
        if (cells.size() < kCells) return nullptr;
        check_cell_lengths(cells, kCells);
        RailVertexPtr v = RailVertex::fromCells(cells, nullptr);
        if (v) {
            finite(v->point, "point");
            finite(v->bezier_f, "forward handle");
            finite(v->bezier_r, "rear handle");
            finite(v->up, "up");
            finite(v->degree, "degree");
        }
        return v;
    }

    bool current_rail_has_points() const { return has_current_ && !rails_[current_].empty(); }

    // The current rail is always the last one in the list; enter_elevator counts on that when it
    // appends through back().
    void start_rail() {
        rails_.emplace_back();
        current_ = rails_.size() - 1;
        has_current_ = true;
    }

    void enter_elevator(float length) {
        // With no points to close, the line has no effect, though a bad length has already thrown
        // by now.
        if (!current_rail_has_points()) return;
        auto v = std::make_shared<RailVertex>();
        v->type = RailVertex::RVT_ENTERTOELEVATOR;
        v->bezier_f = {0.0f, 0.0f, length};
        v->bezier_r = {0.0f, 0.0f, length};
        v->degree = -1.0f;
        // The closing vertex must go in before start_rail, or it would become the first point of
        // the next rail.
        rails_.back().push_back(std::move(v));
        start_rail();
    }

    RailCommandList& commands_;
    RailVertexLists& rails_;
    RailCameraList& cameras_;
    bool has_current_ = false;
    size_t current_ = 0;  // an index, as rails_ grows while we read
};

}  // namespace

void read_course_script(std::string_view script, RailCommandList& temp_rail_command,
                        RailVertexLists& temp_rail_vertex_list, RailCameraList& temp_camera_list) {
    temp_rail_command = {};
    temp_rail_vertex_list = {};
    temp_camera_list = {};

    ScriptReader reader(temp_rail_command, temp_rail_vertex_list, temp_camera_list);
    size_t line_number = 1;
    for (const std::string& line : split_cells(script, '\n')) {
        try {
            reader.read_line(line);
        } catch (const eng::ParseError& e) {
            throw eng::ParseError("course script line " + std::to_string(line_number) + ": " +
                                  e.what());
        }
        // Blank and comment lines count too, so the number matches the line's place in the script.
        ++line_number;
    }
}

void load_course_script(const eng::TextResources& resources, std::string_view name,
                        RailCommandList& temp_rail_command, RailVertexLists& temp_rail_vertex_list,
                        RailCameraList& temp_camera_list) {
    // Emptied here as well, since get can throw before read_course_script runs and the previous
    // course would then stay in the lists.
    temp_rail_command = {};
    temp_rail_vertex_list = {};
    temp_camera_list = {};
    const std::string_view script = resources.get(name);
    read_course_script(script, temp_rail_command, temp_rail_vertex_list, temp_camera_list);
}

}  // namespace game
