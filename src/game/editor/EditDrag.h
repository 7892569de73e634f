#pragma once

#include "engine/math/Vec3.h"
#include "game/model/RailVertex.h"

namespace game {

// What a drag does to the value it grabbed, as free functions so that the rules can be
// checked without a scene. The editor (Edit_touch.cpp, Edit_points.cpp) finds the target
// of the finger, clamps positions with its edit limits and redraws; these only compute.

// A knob stands this far beyond the tip of its handle (world units).
inline constexpr float kHandleKnobGap = 0.5f;

// Which Bezier handle of a vertex a knob drags.
enum class HandleSide {
    Forward,   // bezier_f
    Backward,  // bezier_r
};

// Free handle: the handle follows the knob at `knob` (absolute), its length the knob's
// distance from the vertex less the knob gap, at least `min_length`; the other handle
// turns to point the opposite way and keeps its length; both are rounded to four
// decimals and the bank is recomputed. A knob dropped exactly on the vertex gives no
// direction: the vertex is left as it was and the result is false.
bool drag_free_handle(RailVertex& v, HandleSide side, eng::Vec3 knob, float min_length);

// Length-only handle: the handle keeps pointing opposite the other handle and only its
// length follows the knob (`min_length` when the knob is behind the vertex, against the
// handle). The handles are rounded to four decimals; the bank is not touched. With no
// other handle to point against, the handle keeps its own direction; with neither, or a
// knob that is not finite, nothing changes and the result is false.
bool drag_length_handle(RailVertex& v, HandleSide side, eng::Vec3 knob, float min_length);

// Where a dragged elevator marker goes: the target moved by the drag, kept at the height
// it had at touch-down (elevators stand on the ground and move only across it). Not yet
// clamped to the edit limits.
eng::Vec3 elevator_drag_target(eng::Vec3 start, eng::Vec3 diff);

// The unsigned angle between `from` and `to` in degrees, replaced by 360 minus it when
// `to` lies more than 90 degrees away from `right`: a full turn, 0 .. 360.
float angle360(eng::Vec3 from, eng::Vec3 to, eng::Vec3 right);

// An elevator direction snapped to 15-degree steps, exact halves to the even step: 7.5
// gives 0, 22.5 gives 30, and a direction just short of a full turn gives 360.
float snap_elevator_degree(float degrees);

// The elevator direction a direction knob at `knob` asks for: the angle of the knob
// around the marker at `marker`, in the ground plane, snapped. `current` when the knob
// sits on the marker (no direction) or is not finite.
float elevator_turn_degree(eng::Vec3 marker, eng::Vec3 knob, float current);

}  // namespace game
