#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/render/Mesh.h"
#include "game/model/RailVertex.h"

// The geometry of a rail as pure functions: sampling a segment, the two running rails, the
// rings of the tube meshes and the transforms of the physical rail pieces. The builder
// (Constract) turns their results into scene objects; tests and tools use them directly.
namespace game::sweep {

inline constexpr float kTubeRadius = 0.02f;
inline constexpr int kRingDivisions = 10;
inline constexpr int kCurveSteps = 30;
// Cross-section scale of a rail piece: a template of diameter 1 becomes the tube.
inline constexpr float kPieceThickness = 0.04f;

// What one segment sweep produces, in order: rings (bank-side point first) and rail pieces.
class SweepSink {
  public:
    virtual ~SweepSink() = default;
    virtual void ring(eng::Vec3 bank_side, eng::Vec3 opposite, eng::Vec3 direction) = 0;
    virtual void piece(eng::Vec3 n1, eng::Vec3 n2) = 0;
};

// The most steps a straight segment gets, whatever its length. Courses are refused long
// before this (game::course_cost_check); the cap only keeps the count defined for any input.
inline constexpr int kMaxStraightSteps = 1 << 24;

// 30 samples for a curve; about one per unit of length (at least 3, at most
// kMaxStraightSteps) for a straight segment whose handles lie on its line.
int segment_steps(const RailVertex& v1, const RailVertex& v2);

// The two running-rail points at p1 for travel towards p2: n_r on the bank side, n_l the
// bank turned half a turn about the direction of travel.
void rail_para(eng::Vec3 p1, eng::Vec3 p2, eng::Vec3 bank, eng::Vec3& n_r, eng::Vec3& n_l);

// Sweeps the segment v1 -> v2 (absolute points). last_r/last_l are the running-rail ends of
// the previous segment of the same rail, equal (zero) when this segment starts the rail;
// they come back as this segment's ends.
void sweep_segment(const RailVertex& v1, const RailVertex& v2, eng::Vec3& last_r, eng::Vec3& last_l,
                   SweepSink& sink);

// The running-rail ends sweep_segment leaves for v1 -> v2, computed without sweeping: the
// last sample and the one before it. Where they meet (a zero bank), the next segment opens
// its tube again with a ring of its own.
void segment_ends(const RailVertex& v1, const RailVertex& v2, eng::Vec3& last_r, eng::Vec3& last_l);

// One ring of kRingDivisions vertices of radius kTubeRadius around `centre`, facing `vec`.
void append_ring(std::vector<eng::Vec3>& out, eng::Vec3 centre, eng::Vec3 vec);
// Two rings with the same frame, one per running rail, appended to their lists.
void append_ring_pair(std::vector<eng::Vec3>& out_l, std::vector<eng::Vec3>& out_r, eng::Vec3 posl,
                      eng::Vec3 posr, eng::Vec3 vec);

// Triangle indices joining consecutive rings of a tube of `vertex_count` vertices; each
// triangle's winding faces away from the tube's centre line.
std::vector<int> tube_triangles(size_t vertex_count);

// How far off a tube is drawn coarse: every other ring and every other vertex of each
// ring, in sections of kFarSectionRings rings that match tube_triangles' order. A tube a
// couple of pixels wide looks the same with a quarter of the triangles.
inline constexpr int kFarSectionRings = 16;
eng::MeshFarForm tube_far_form(size_t vertex_count);

// Where a rail piece from n1 to n2 stands: midpoint, local z along the piece, and the scale
// that makes a template reaching -1..+1 along z cover it with a little to spare.
struct PiecePose {
    eng::Vec3 position;
    eng::Quat rotation;
    eng::Vec3 scale;
};
PiecePose rail_piece(eng::Vec3 n1, eng::Vec3 n2);
float piece_length_scale(float length);

}  // namespace game::sweep
