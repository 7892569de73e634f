#pragma once

#include "engine/math/Vec3.h"
#include "game/model/RailVertex.h"

// How a drag on a handle knob changes the handle, in every mode of the editor. A knob
// stands 0.5 beyond its handle's tip, so the knob at distance m from its vertex means a
// handle of m - 0.5 (never shorter than the editor's shortest handle).
namespace game::handle_drag {

// Distance (units) from a handle's tip to its knob.
inline constexpr float kKnobBeyondTip = 0.5f;

enum class Handle { Forward, Rear };  // bezier_f, bezier_r

// Where the knob of `handle` of a vertex at `point` stands: on the handle's line, 0.5
// beyond its tip (on the point itself for a handle shorter than 0.00001).
eng::Vec3 knob(eng::Vec3 point, eng::Vec3 handle);

// Free handle: the handle points at `target`, its length follows the knob, and the other
// handle turns to point the opposite way with its own length kept; then the handles are
// rounded and the bank recomputed. A target on the vertex keeps the handle's direction.
// A non-finite target changes nothing and gives false.
bool drag_free(RailVertex& v, Handle which, eng::Vec3 target, float min_length);

// Length-only handle: the direction stays opposite the other handle; only the length
// follows the knob, and a knob pulled behind the vertex gives the shortest handle. Then
// the handles are rounded. A non-finite target changes nothing and gives false.
bool drag_length_only(RailVertex& v, Handle which, eng::Vec3 target, float min_length);

}  // namespace game::handle_drag
