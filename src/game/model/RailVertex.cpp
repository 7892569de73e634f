/*
 * Converts rail control points to and from two text forms and derives each point's bank from its
 * up vector, roll and forward handle. Saved lines are comma-separated and carry a type; script
 * lines are tab-separated and have none, so their points become RVT_POINT. Script lines must be
 * read in course order, because a point with a vertical handle takes its bank from one read
 * earlier on the same thread.
 */
#include "game/model/RailVertex.h"

#include "engine/math/NumberText.h"
#include "engine/math/Rounding.h"
#include "game/model/TextCells.h"

namespace game {

namespace {

constexpr int kVertexLineCells = 14;

bool has_horizontal_part(eng::Vec3 bezier_f) {
    return bezier_f.x != 0.0f || bezier_f.z != 0.0f;
}

// Needs a handle with a horizontal part, which callers check first, or the axis would be zero. The
// handle's y is dropped, so a climbing rail banks about its level heading. With up (0, 1, 0),
// handle (0, 0, 5) and degree 0, up turns by 90 about z and the bank lies along x with length 0.1.
eng::Vec3 bank_about_handle(const RailVertex& v) {
    const eng::Vec3 axis{v.bezier_f.x, 0.0f, v.bezier_f.z};
    return eng::rotate_about(v.up, axis, v.degree + 90.0f) * RAIL_WIDTH;
}

}  // namespace

RailVertex::RailVertex(eng::Vec3 pos, eng::Vec3 bezier)
    : point(pos), bezier_f(bezier), up(eng::Vec3::up()) {
    // The handle's y counts here, unlike in bankUpdate, and prev_bank is neither read nor written.
    bank = eng::rotate_about(up, bezier, 90.0f) * RAIL_WIDTH;
    // Only the direction of the forward handle matters: (0, 0, 5) gives a rear handle of (0, 0,
    // -0.1).
    bezier_r = eng::normalize(-bezier) * 0.1f;
}

std::shared_ptr<RailVertex> RailVertex::Clone() const {
    return std::make_shared<RailVertex>(*this);
}

void RailVertex::bankUpdate() {
    bank = has_horizontal_part(bezier_f) ? bank_about_handle(*this) : prev_bank;
}

void RailVertex::roundBezier() {
    roundVector(bezier_f);
    roundVector(bezier_r);
}

void RailVertex::roundFloat(float& v) {
    v = eng::round4(v);
}

void RailVertex::roundVector(eng::Vec3& v) {
    roundFloat(v.x);
    roundFloat(v.y);
    roundFloat(v.z);
}

eng::Vec3 RailVertex::cell_to_vec(const std::vector<std::string>& cells, int s) {
    return {eng::parse_float_or_throw(cells.at(s), "x"),
            eng::parse_float_or_throw(cells.at(s + 1), "y"),
            eng::parse_float_or_throw(cells.at(s + 2), "z")};
}

void RailVertex::vector_to_cell(std::vector<std::string>& cells, int cellidx, eng::Vec3 v) {
    roundVector(v);
    if (cells.size() < static_cast<size_t>(cellidx) + 3) cells.resize(cellidx + 3);
    cells[cellidx] = eng::format_general(v.x);
    cells[cellidx + 1] = eng::format_general(v.y);
    cells[cellidx + 2] = eng::format_general(v.z);
}

std::string RailVertex::Serialize() const {
    std::vector<std::string> cells(kVertexLineCells);
    cells[0] = std::to_string(static_cast<int>(type));
    vector_to_cell(cells, 1, point);
    vector_to_cell(cells, 4, bezier_f);
    vector_to_cell(cells, 7, bezier_r);
    vector_to_cell(cells, 10, up);
    cells[13] = eng::format_general(degree);

    std::string line;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i) line += ',';
        line += cells[i];
    }
    return line;
}

std::shared_ptr<RailVertex> RailVertex::Deserialize(std::string_view line) {
    const std::vector<std::string> cells = split_cells(line, ',');
    if (cells.size() < kVertexLineCells) {
        throw eng::ParseError("vertex line has " + std::to_string(cells.size()) +
                              " cells, needs 14: \"" + std::string(line) + "\"");
    }
    // Only the declared roles: an imported course must not carry a type the builder and
    // the editor have no case for.
    const int t = eng::parse_int_or_throw(cells[0], "vertex type");
    if (t < RVT_POINT || t >= RVT_MAX) {
        throw eng::ParseError("vertex type " + std::to_string(t) + " is not a point role");
    }
    auto v = std::make_shared<RailVertex>();
    v->type = static_cast<enumRailVertexType>(t);
    v->point = cell_to_vec(cells, 1);
    v->bezier_f = cell_to_vec(cells, 4);
    v->bezier_r = cell_to_vec(cells, 7);
    v->up = cell_to_vec(cells, 10);
    v->degree = eng::parse_float_or_throw(cells[13], "degree");
    // This has to follow the reads above, since the bank is computed from bezier_f, up and degree.
    // For a vertical handle the result depends on what this thread's prev_bank holds at the
    // moment.
    v->bankUpdate();
    return v;
}

std::shared_ptr<RailVertex> RailVertex::fromText(std::string_view line, const RailVertex* prev) {
    if (line.empty()) return nullptr;
    return fromCells(split_cells(line, '\t'), prev);
}

std::shared_ptr<RailVertex> RailVertex::fromCells(const std::vector<std::string>& cells,
                                                  const RailVertex* prev) {
    if (cells.size() < kScriptLineCells) return nullptr;

    auto v = std::make_shared<RailVertex>();
    v->type = RVT_POINT;
    v->point = cell_to_vec(cells, 0);
    // With prev at (0, 1, 10), an offset of (0, 0, 5) becomes (0, 1, 15); without prev the offset
    // stays as read.
    if (prev) v->point += prev->point;
    v->bezier_f = cell_to_vec(cells, 3);
    v->bezier_r = cell_to_vec(cells, 6);
    v->up = cell_to_vec(cells, 9);
    v->degree = eng::parse_float_or_throw(cells[12], "degree");
    // Only a bank computed from this point's own handle is remembered. prev_bank starts at zero on
    // each thread, so a vertical point read before any other gets a zero bank.
    if (has_horizontal_part(v->bezier_f)) {
        v->bank = bank_about_handle(*v);
        prev_bank = v->bank;
    } else {
        v->bank = prev_bank;
    }
    return v;
}

}  // namespace game
