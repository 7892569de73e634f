/*
 * Decides whether a course may be built by following its commands and rails with the builder's
 * geometry and adding up what would be placed. Callers with a slot, a file or a text first turn it
 * into lists, and their paths meet in sweep_checked_course. That counts cameras, elevators and
 * splitters before it walks the rails, so oversized lists are refused early. The first broken
 * limit is thrown as an internal exception, which ends the walk at any depth and comes back as the
 * reason text. The totals live outside the walk, so they survive such a stop.
 */
#include "game/construct/CourseBudget.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "engine/math/NumberText.h"
#include "game/construct/ElevatorGeometry.h"
#include "game/construct/RailSweep.h"
#include "game/model/CourceData.h"

namespace game {

namespace {

namespace cb = course_budget;
namespace geo = elevator_geometry;
using eng::Vec3;

// Thrown by the checks below and caught in sweep_checked_course, so callers see the text and not
// the exception.
struct OverBudget {
    std::string why;
};

std::string text(float v) {
    return eng::format_general(v);
}

std::string text(Vec3 v) {
    return "(" + text(v.x) + ", " + text(v.y) + ", " + text(v.z) + ")";
}

// Written as "not within" so that a NaN fails too.
bool within(float v, float lo, float hi) {
    return v >= lo && v <= hi;
}

void check_place(Vec3 p, const std::string& what) {
    constexpr float m = cb::kMaxCoordinate;
    if (within(p.x, -m, m) && within(p.y, -m, m) && within(p.z, -m, m)) return;
    throw OverBudget{what + " at " + text(p) +
                     " lies outside the building area (x, y and z within " + text(-m) + ".." +
                     text(m) + ")"};
}

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The comparison is false for NaN, so a length that is not a number is refused like one that is
// too long. Signed values must be passed as absolute values, since a negative one would pass.
void check_length(float length, float limit, const std::string& what) {
    if (length <= limit) return;
    throw OverBudget{what + " is " + text(length) + " units long, more than the " + text(limit) +
                     " a course may have"};
}

void check_count(std::int64_t count, std::int64_t limit, const std::string& what) {
    if (count <= limit) return;
    throw OverBudget{"the course has " + std::to_string(count) + " " + what + ", more than the " +
                     std::to_string(limit) + " it may have"};
}

void check_point(const RailVertex& v, const std::string& what) {
    check_length(v.bezier_f.length(), cb::kMaxHandleLength, what + ": its forward handle");
    check_length(v.bezier_r.length(), cb::kMaxHandleLength, what + ": its rear handle");
    check_length(v.up.length(), cb::kMaxUpLength, what + ": its up vector");
}

// Walks the course the way assembly and the sweep do (Constract::loadTemporary and
// Constract::rail), with the same geometry, counting instead of placing.
class CostWalk {
  public:
    CostWalk(const RailCommandList& commands, const RailVertexLists& rails, CourseCost& cost,
             sweep::SweepSink* sink)
        : commands_(commands), rails_(rails), cost_(cost), sink_(sink) {}

    // Each elevator uses one working rail and each splitter two. For the commands elevator,
    // splitter, splitter the rails are 0, then 1 and 2, then 3 and 4. The next splitter attaches
    // to the end in `last`, which after a splitter is that of exit 1, so here the second one
    // stands at the end of rail 2.
    void run() {
        // Has to come first: an entry on an early rail may run into an elevator that appears later
        // in the command list.
        count_commands();
        size_t t = 0;
        std::optional<RailVertex> last;
        for (size_t h = 0; h < commands_.size(); ++h) {
            const RailCommand& cmd = *commands_[h];
            const std::string what = "command " + std::to_string(h);
            if (cmd.type == RailCommand::RCT_ELEVATOR) {
                const geo::ElevatorPose pose = geo::elevator_pose(cmd);
                check_place(cmd.point, what + " (elevator)");
                check_length(pose.exit_handle.length(), cb::kMaxHandleLength,
                             what + ": the exit handle");
                last = walk_rail(RailVertex(pose.exit, pose.exit_handle), t);
                t += 1;
            } else if (cmd.type == RailCommand::RCT_SPLITTER) {
                // As in assembly: a splitter with no rail end before it is left out.
                if (last) {
                    const float m0 = geo::param_at(cmd.param1, 0);
                    const float m1 = geo::param_at(cmd.param1, 1);
                    // The parameters are signed, and a negative one merely turns the handle round,
                    // so the size is what counts.
                    check_length(std::abs(m0), cb::kMaxHandleLength, what + ": exit 0's handle");
                    check_length(std::abs(m1), cb::kMaxHandleLength, what + ": exit 1's handle");
                    // The exits are copies of this point; without the change they would inherit
                    // the entry type from a rail that ended in an elevator.
                    last->type = RailVertex::RVT_POINT;
                    const std::array<RailVertex, 2> exits =
                        geo::splitter_exits(*last, geo::splitter_pose(*last), m0, m1);
                    // The end of this rail is dropped because the course continues from exit 1.
                    walk_rail(exits[0], t);
                    last = walk_rail(exits[1], t + 1);
                }
                // Also done for a splitter that was left out, so that later commands keep their
                // own rail numbers.
                t += 2;
            }
        }
    }

  private:
    // Elevators and splitters first, and the exit of the elevator built last, which every
    // entry point runs into.
    void count_commands() {
        for (const RailCommandPtr& c : commands_) {
            if (c->type == RailCommand::RCT_ELEVATOR) {
                ++cost_.elevators;
                // Overwritten by each elevator in turn, which leaves the last one.
                final_exit_ = geo::elevator_pose(*c);
            } else if (c->type == RailCommand::RCT_SPLITTER) {
                ++cost_.splitters;
            }
        }
        check_count(cost_.elevators, cb::kMaxElevators, "elevators");
        check_count(cost_.splitters, cb::kMaxSplitters, "splitters");
    }

    // Rail from `start` (absolute) along working rail t; returns its last point as
    // assembly does (the stored point, not an entry's replacement).
    RailVertex walk_rail(const RailVertex& start, size_t t) {
        // Stored points are offsets, so each is added to the point before it. Handles and offsets
        // are checked before the sweep sees the segment, which keeps its step count bounded.
        const std::string rail = "rail " + std::to_string(t);
        check_place(start.point, rail + ": the start");
        // A rail without points costs nothing, and a splitter can still attach directly to its
        // start.
        if (t >= rails_.size() || rails_[t].empty()) return start;

        RailVertex prev = start;
        RailVertex last = start;
        Vec3 end_r;
        Vec3 end_l;
        std::int64_t rings = 0;
        for (size_t j = 0; j < rails_[t].size(); ++j) {
            const RailVertex& stored = *rails_[t][j];
            const std::string what = rail + ", point " + std::to_string(j);
            check_point(stored, what);
            check_length(stored.point.length(), cb::kMaxSegmentLength, what + ": the segment");
            last = stored;
            last.point = prev.point + stored.point;
            check_place(last.point, what);

            RailVertex next = last;
            if (stored.type == RailVertex::RVT_ENTERTOELEVATOR && final_exit_) {
                next = geo::entry_point(final_exit_->exit, final_exit_->exit_handle, 0.0f,
                                        stored.bezier_r.length(), prev);
                // The computed entry can be much farther from the previous point than the stored
                // offset suggests, so its distance needs a check of its own.
                check_length(eng::distance(prev.point, next.point), cb::kMaxSegmentLength,
                             what + ": the segment into the elevator");
            }
            const int steps = sweep::segment_steps(prev, next);
            // A segment opens the tube (a ring of its own) where the rail's running rails
            // meet: at the rail's start, and after a segment that ends with no bank.
            rings += steps + (eng::approx_equal(end_l, end_r) ? 1 : 0);
            ++cost_.segments;
            // One piece per step for each of the two running rails. The cast comes before the
            // product so that it is computed in 64 bits.
            cost_.rail_pieces += 2 * static_cast<std::int64_t>(steps);
            check_count(cost_.rail_pieces, cb::kMaxRailPieces, "rail pieces");
            check_crowding(prev.point, 2 * static_cast<std::int64_t>(steps));
            // Adds the rings of the unfinished rail to the finished rails' total, so a breach
            // shows before this segment is swept. Each ring exists in both tubes, hence the factor
            // 2.
            check_count(cost_.tube_vertices + rings * 2 * sweep::kRingDivisions,
                        cb::kMaxTubeVertices, "tube vertices");
            if (sink_) {
                sweep::sweep_segment(prev, next, end_r, end_l, *sink_);
            } else {
                // Without a sink the ends must still be updated, because the next segment's ring
                // count depends on them.
                sweep::segment_ends(prev, next, end_r, end_l);
            }
            prev = last;
            // The sweep goes on from the replacement; assembly from the stored point.
            if (stored.type == RailVertex::RVT_ENTERTOELEVATOR) prev = next;
        }
        // Booked once per rail; if the walk stops midway, the reported total covers the finished
        // rails.
        cost_.tube_vertices += rings * 2 * sweep::kRingDivisions;
        return last;
    }

    // `p` has passed check_place, so its cell numbers are small. Only the cubes that rails
    // start in are kept: a course reaches over a large space and fills little of it.
    void check_crowding(Vec3 p, std::int64_t pieces) {
        // Cells along one axis: 2 * 1000 / 2 + 1 = 1001. The extra one is for the upper edge,
        // since -1000 falls in cell 0 and +1000 in cell 1000.
        constexpr std::int64_t kCells =
            static_cast<std::int64_t>(2.0f * cb::kMaxCoordinate / cb::kCellSize) + 1;
        const auto at = [](float v) {
            return static_cast<std::int64_t>(std::floor((v + cb::kMaxCoordinate) / cb::kCellSize));
        };
        // Packs three cell numbers into one key without collisions, as each is below kCells. The
        // origin lies in cell 500 on each axis and gets 500 + 1001 * (500 + 1001 * 500) =
        // 501501500. A new key starts at zero.
        std::int64_t& count = cell_pieces_[at(p.x) + kCells * (at(p.y) + kCells * at(p.z))];
        count += pieces;
        if (count <= cb::kMaxPiecesPerCell) return;
        throw OverBudget{"more than " + std::to_string(cb::kMaxPiecesPerCell) +
                         " rail pieces start within " + text(cb::kCellSize) + " units of " +
                         text(p) + "; spread the rails out"};
    }

    const RailCommandList& commands_;
    const RailVertexLists& rails_;
    // Refers to the caller's totals, so they can still be read after a check has thrown.
    CourseCost& cost_;
    std::unordered_map<std::int64_t, std::int64_t> cell_pieces_;
    sweep::SweepSink* sink_;
    std::optional<geo::ElevatorPose> final_exit_;
};

}  // namespace

std::string course_cost_check(const RailCommandList& commands, const RailVertexLists& rails,
                              const RailCameraList& cameras, CourseCost* cost) {
    return sweep_checked_course(commands, rails, cameras, nullptr, cost);
}

// Segments reach the sink as they are admitted, so after a refusal it may already hold the part of
// the course before the breach.
std::string sweep_checked_course(const RailCommandList& commands, const RailVertexLists& rails,
                                 const RailCameraList& cameras, sweep::SweepSink* sink,
                                 CourseCost* cost) {
    CourseCost counted;
    try {
        // Capped so that the conversion to int cannot overflow; a capped count is still far above
        // the limit and is refused.
        counted.cameras = static_cast<int>(std::min<size_t>(cameras.size(), 1u << 30));
        check_count(counted.cameras, course_budget::kMaxCameras, "cameras");
        for (size_t i = 0; i < cameras.size(); ++i) {
            const RailCamera& cam = *cameras[i];
            if (!finite(cam.point) || !finite(cam.rot)) {
                throw OverBudget{"camera " + std::to_string(i) +
                                 " holds a number that is not finite"};
            }
        }
        CostWalk(commands, rails, counted, sink).run();
    } catch (const OverBudget& over) {
        // Partial totals are handed out on refusal too.
        if (cost) *cost = counted;
        return over.why;
    }
    if (cost) *cost = counted;
    return {};
}

// A record without a camera list counts as having no cameras. On success `why` is left as it was.
std::optional<LoadedCourse> checked_course(const CourceData& data, std::string* why) {
    LoadedCourse c{data.getCommanList(), data.getVertexList(),
                   data.rail_cam_list ? *data.rail_cam_list : RailCameraList{}};
    std::string over = course_cost_check(c.commands, c.rails, c.cameras);
    if (over.empty()) return c;
    if (why) *why = std::move(over);
    return std::nullopt;
}

std::optional<LoadedCourse> read_checked_course(const std::filesystem::path& path,
                                                std::string* why) {
    const std::optional<CourceData> data = CourceData::read_document(path, why);
    if (!data) return std::nullopt;
    return checked_course(*data, why);
}

std::optional<LoadedCourse> load_checked_course(int slot, std::string* why) {
    return read_checked_course(CourceData::slot_path(slot), why);
}

std::string check_course_document(std::string_view document) {
    std::string why;
    const std::optional<CourceData> data = CourceData::from_document(document, &why);
    if (data && checked_course(*data, &why)) return {};
    // Makes sure that a refusal has a text, since an empty result means the document was accepted.
    return why.empty() ? "it is not a course document" : why;
}

}  // namespace game
