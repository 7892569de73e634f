#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/model/CourseLists.h"

namespace game {

namespace sweep {
class SweepSink;
}

class CourceData;

// What a course may cost to build. A document or script can be small and well formed and
// still ask the builder for a billion rail pieces (one straight segment 1e9 units long), so
// every way a course comes in (slot load, import, start-up, the course tools, the editor)
// runs `course_cost_check` on its lists before anything is built, and refuses the course
// as it refuses a bad document.
namespace course_budget {

// Every point, elevator foot and rail start lies within kMaxCoordinate of the origin on
// each axis. The bound is what the physics and 32-bit floats handle well (a float there
// still resolves a tenth of a millimetre), not the editor's editing area (x -20..20,
// y 0..20, z -10..10): a course of the editor's own pieces can reach well past that, and
// one exchanged between players may. What a course costs is bounded by the limits below,
// wherever it stands. Course cameras cost nothing to build: they need finite values only.
inline constexpr float kMaxCoordinate = 1000.0f;  // units

// Longer than the editing area's diagonal (about 49 units), so nothing the editor makes is
// refused; a straight segment costs about one step per unit.
inline constexpr float kMaxSegmentLength = 64.0f;  // units
// Bezier handles (and elevator and splitter exit handles) bound how far a curve swings out.
inline constexpr float kMaxHandleLength = 64.0f;  // units
// A point's up vector scales its bank, the half distance between the running rails.
inline constexpr float kMaxUpLength = 10.0f;  // units (1 for every point the editor makes)

inline constexpr int kMaxElevators = 20;
inline constexpr int kMaxSplitters = 64;
inline constexpr int kMaxCameras = 16;  // the editor places at most 5

// Sized from the built-in course map4 (1,632 rail pieces, 16,380 tube vertices) with
// twenty times its size as headroom.
inline constexpr std::int64_t kMap4RailPieces = 1632;
inline constexpr std::int64_t kMap4TubeVertices = 16380;
inline constexpr std::int64_t kMaxRailPieces = 20 * kMap4RailPieces;
inline constexpr std::int64_t kMaxTubeVertices = 20 * kMap4TubeVertices;

// Rail pieces stacked in one place cost a ball in their midst a contact with each of them
// on every physics step: a course that folds its whole budget into a few units takes
// minutes to play where one spread out takes seconds. Segments count where they start, in
// cubes of kCellSize on a side; map4's fullest cube holds at most 120.
inline constexpr float kCellSize = 2.0f;  // units
inline constexpr std::int64_t kMaxPiecesPerCell = 2400;

}  // namespace course_budget

// What the builder would place for a course, counted without building it.
struct CourseCost {
    int elevators = 0;
    int splitters = 0;
    int cameras = 0;
    std::int64_t segments = 0;
    std::int64_t rail_pieces = 0;
    std::int64_t tube_vertices = 0;
};

// "" when the course (stored lists: offsets, as the builder takes them) is within every
// limit of course_budget; otherwise one line naming the first limit it breaks. The counts
// come first and the walk stops at the first breach, so the check costs little however
// large the lists are. `cost`, when given, receives what was counted up to there.
std::string course_cost_check(const RailCommandList& commands, const RailVertexLists& rails,
                              const RailCameraList& cameras, CourseCost* cost = nullptr);
// The same check, also sweeping every segment it admits into `sink` (when not null) as the
// builder's sweep would, rail by rail: what a course really allocates, for the fuzz target.
std::string sweep_checked_course(const RailCommandList& commands, const RailVertexLists& rails,
                                 const RailCameraList& cameras, sweep::SweepSink* sink,
                                 CourseCost* cost = nullptr);

// A course from a document, converted to lists and checked.
struct LoadedCourse {
    RailCommandList commands;
    RailVertexLists rails;
    RailCameraList cameras;
};
// The lists of a record that passed the document's reading rules, or none (reason in
// `why`) when the course is over budget.
std::optional<LoadedCourse> checked_course(const CourceData& data, std::string* why = nullptr);
// A document file (a slot, a file given to a course tool): the reading rules, then the
// cost check.
std::optional<LoadedCourse> read_checked_course(const std::filesystem::path& path,
                                                std::string* why = nullptr);
// Slot `slot`'s course, as the play mode and the editor load it.
std::optional<LoadedCourse> load_checked_course(int slot, std::string* why = nullptr);
// "" when a document's text is a course the game would load; else why not (import).
std::string check_course_document(std::string_view document);

}  // namespace game
