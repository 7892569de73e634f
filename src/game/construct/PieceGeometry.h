#pragma once

#include "engine/math/Vec3.h"
#include "game/model/CourseLists.h"
#include "game/model/RailVertex.h"

// The pieces the editor adds at the open end of a rail, as pure functions of the open end
// and the piece's parameters. The builder (Constract) sweeps their chains into the red
// preview and keeps their recorded lists for the editor's decide; tests use them directly.
//
// The constants are the float values saved courses were made with; shared courses only
// look alike on every phone when the pieces are computed with exactly these.
namespace game::pieces {

inline constexpr float kPi = 3.1415927f;
inline constexpr float kTwoPi = 6.2831855f;
inline constexpr float kFourThirds = 1.3333334f;   // Bezier circle constant of a half turn
inline constexpr float kMaxSegmentDegree = 90.0f;  // degrees: one Bezier segment at most
// Handle length (units) of the straight runs, and of an arc without length.
inline constexpr float kShortHandle = 0.05f;

// A generated piece, all points absolute.
struct Piece {
    // What the generator leaves as the open end's forward handle (the live open end takes it).
    eng::Vec3 start_handle;
    // A copy of the open end with its new handle, then the new vertices in order: what a
    // decide writes into the course.
    RailVertexList recorded;
    // The chain the preview sweeps, segment i from swept[i] to swept[i + 1]. It differs from
    // `recorded` only where the preview shortens a handle before a runway.
    RailVertexList swept;
};

// Bezier segments of an arc of |degree|: 90 gives one, 91 two, 360 four.
int curve_segment_count(float degree);
// Handle length that makes a cubic Bezier follow a circle of `radius` over
// `segment_degree`; kShortHandle when that is 0.
float curve_handle_length(float segment_degree, float radius);

// A curve from `start` (the open end): a straight run of `runway1`, an arc of `radius`
// turning by `degree` (negative: the other way) that climbs `offset_y` per full turn with
// the rail banked by `bank`, and a straight run of `runway2`.
Piece curve(const RailVertex& start, float radius, float degree, float bank, float offset_y,
            float runway1, float runway2);

// A vertical loop of `radius` standing on `start`, shifted `offset_y` sideways over the whole
// loop (towards +x when travelling along +z): the top, then the end.
Piece loop(const RailVertex& start, float radius, float offset_y);

// The vertex that leads a rail into the elevator shaft at `pos`, whose top exit has the
// handle `exit_handle`: a short forward handle into the shaft (horizontal), the rear handle
// back out of it.
RailVertexPtr enter_elevator_vertex(eng::Vec3 pos, eng::Vec3 exit_handle);

}  // namespace game::pieces
