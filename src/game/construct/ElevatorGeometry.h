#pragma once

#include <array>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/model/RailCommand.h"
#include "game/model/RailVertex.h"

// Where elevators and splitters put their exits and entries, as pure functions of the
// course data. The templates in scenes/ are built around the same numbers.
namespace game::elevator_geometry {

// Height of the top exit above the elevator's foot: a frame offset plus 19 box spacings.
inline constexpr float kExitHeight = 9.75f;
// The top exit and the ball's seat in the shaft, in the elevator's own frame.
inline constexpr eng::Vec3 kExitLocal{0.43f, kExitHeight, 0.0f};
inline constexpr eng::Vec3 kBallLocal{0.25f, 0.125f, 0.0f};
// Entries stand at box levels at least a ball's radius below the point before them.
inline constexpr float kEntryClearance = 0.125f;
inline constexpr int kHighestEntryLevel = 18;

// Height of the entry for a rail whose previous point is at height y: 0.25 .. 9.25.
float entry_height(float y);
// A box height folded into the stack's phase 0 .. ELEVATOR_WIDTH.
float box_phase(float y);

// A splitter placed at the end of a rail whose last point is `last`.
inline constexpr float kSplitterReach = 0.98f;  // world units from the rail end to its origin
inline constexpr float kSplitterDrop = 0.02f;   // world units its origin sits below the rail end
inline constexpr eng::Vec3 kSplitterExit0Local{-0.52f, 0.0f, 0.25f};
inline constexpr eng::Vec3 kSplitterExit1Local{-0.52f, 0.0f, -0.25f};
struct SplitterPose {
    eng::Vec3 direction;  // horizontal heading of the incoming rail; the splitter's local -x
    eng::Vec3 position;
    eng::Quat rotation;
    eng::Vec3 exit0;  // right of the heading
    eng::Vec3 exit1;  // left of it
};
SplitterPose splitter_pose(const RailVertex& last);

// A command parameter; a missing one (a damaged imported file) reads as 0 rather than
// taking the build down.
float param_at(const FloatArray& values, size_t i);

// Where an elevator built by `cmd` puts its top exit: the exit point with its handle, and
// the seat of a riding ball.
struct ElevatorPose {
    eng::Quat turn;
    eng::Vec3 exit;
    eng::Vec3 exit_handle;  // points out of the shaft
    eng::Vec3 ball_seat;
};
ElevatorPose elevator_pose(const RailCommand& cmd);

// The two exits of a splitter at the end of a rail whose last point is `last` (a point
// role already), with exit handles of lengths m0 and m1. Exit 1 keeps exit 0's rear handle.
std::array<RailVertex, 2> splitter_exits(const RailVertex& last, const SplitterPose& pose, float m0,
                                         float m1);

// The point where a rail whose previous point is `prev` runs into the elevator whose top
// exit is `exit` with handle `exit_handle`: at the exit's x and z, at the box level below
// prev, with handles of length `mag` along the exit's line.
RailVertex entry_point(eng::Vec3 exit, eng::Vec3 exit_handle, float pos, float mag,
                       const RailVertex& prev);

}  // namespace game::elevator_geometry
