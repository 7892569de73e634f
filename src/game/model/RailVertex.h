#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vec3.h"

namespace game {

// Distance between a rail's centre line and each of its two running rails. The course
// builder owns the value (`Constract::RAIL_WIDTH`); it lives here because the bank of every
// control point is derived from it.
inline constexpr float RAIL_WIDTH = 0.1f;

// One control point of a rail, a chain of cubic Bezier segments. Shared by reference
// (std::shared_ptr); `Clone` is the only way to get an independent copy.
//
// In the stored lists of a course (script, editor, save file) `point` is an offset: the
// first point of a rail from the rail's start, every other one from the point before it.
// In an assembled rail it is the absolute world position.
class RailVertex {
  public:
    enum enumRailVertexType : std::int32_t {
        RVT_POINT = 0,
        RVT_ENTERTOELEVATOR = 1,  // the rail runs into the elevator; only |bezier_r| is used
        RVT_END = 2,              // the rail ends at a splitter
        RVT_MAX = 3,
    };

    enumRailVertexType type = RVT_POINT;
    eng::Vec3 point;
    eng::Vec3 bezier_f;  // offset from point to the first inner control of the leaving segment
    eng::Vec3 bezier_r;  // offset from point to the second inner control of the arriving one
    eng::Vec3 up;
    float degree = 0.0f;     // roll about the direction of travel
    eng::Vec3 bank;          // centre line to the bank-side running rail; see bankUpdate
    std::int32_t index = 0;  // elevator handles in the editor: the elevator's command index

    // The bank most recently computed by `fromText`, reused for script points whose forward
    // handle has no horizontal part. Kept for the whole run, across loads, on purpose: a
    // vertical section of a script continues the bank of the point read before it. One per
    // thread: a course check's worker reads its document as a program of its own would.
    static inline thread_local eng::Vec3 prev_bank{};

    // All fields zero, type RVT_POINT.
    RailVertex() = default;
    // A computed point (exits, entries) with one forward handle: up (0, 1, 0), degree 0,
    // bank turned about the whole handle, rear handle 0.1 against the forward one.
    RailVertex(eng::Vec3 pos, eng::Vec3 bezier);

    std::shared_ptr<RailVertex> Clone() const;

    // Bank rule: with a forward handle that has a horizontal part, `up` turned by
    // degree + 90 about that part, times RAIL_WIDTH; otherwise `prev_bank`. Never writes
    // `prev_bank`.
    void bankUpdate();
    void roundBezier();

    // Comma-separated vertex text line, 14 cells: type, point, bezier_f, bezier_r, up
    // (vectors rounded to 4 decimals in the text only), degree. Bank and index are not kept.
    std::string Serialize() const;

    // Reads a vertex text line and recomputes the bank (without touching `prev_bank`).
    // Throws eng::ParseError for fewer than 14 cells, a cell that is not a number, or a type
    // outside RVT_POINT..RVT_END.
    static std::shared_ptr<RailVertex> Deserialize(std::string_view line);

    // Reads a tab-separated course script vertex line (13 cells: point, bezier_f, bezier_r,
    // up, degree; later cells ignored). Returns nullptr for an empty line or one with fewer
    // than 13 cells; throws eng::ParseError for a cell that is not a number. `prev`, when
    // given, is added to the point. Updates `prev_bank` when the handle has a horizontal part.
    static std::shared_ptr<RailVertex> fromText(std::string_view line, const RailVertex* prev);
    // The same from a line already split into its cells, for a reader that looks at them
    // first.
    static std::shared_ptr<RailVertex> fromCells(const std::vector<std::string>& cells,
                                                 const RailVertex* prev);
    static constexpr int kScriptLineCells = 13;  // cells of a course script vertex line

    // Cells s, s+1, s+2 as x, y, z (surrounding white space allowed). Throws eng::ParseError.
    static eng::Vec3 cell_to_vec(const std::vector<std::string>& cells, int s);
    // Writes a rounded copy of v as three number texts into cells cellidx..cellidx+2
    // (the vector grows if needed).
    static void vector_to_cell(std::vector<std::string>& cells, int cellidx, eng::Vec3 v);

    // Rounding to 4 decimals, exact halves to even. Values must stay within +-214748.
    static void roundFloat(float& v);
    static void roundVector(eng::Vec3& v);
};

using RailVertexPtr = std::shared_ptr<RailVertex>;

}  // namespace game
