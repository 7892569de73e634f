#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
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
inline constexpr float kSplitterReach = 0.98f;  // from the rail end to the splitter's origin
inline constexpr float kSplitterDrop = 0.02f;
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

}  // namespace game::elevator_geometry
