#include "game/construct/RailSweep.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/construct/Bezier.h"

namespace game::sweep {

using eng::Quat;
using eng::Vec3;

namespace {

// cos and sin of 36 j degrees, so a ring costs no trigonometry.
struct RingTable {
    std::array<float, kRingDivisions> c{};
    std::array<float, kRingDivisions> s{};
    RingTable() {
        for (int j = 0; j < kRingDivisions; ++j) {
            const float rad = static_cast<float>(j) * (360.0f / kRingDivisions) * eng::kDegToRad;
            c[j] = std::cos(rad);
            s[j] = std::sin(rad);
        }
    }
};
const RingTable kRing;

// The ring's spokes for direction vec: (0, 0.02, 0) in the look frame of vec, turned about vec.
// The spoke is perpendicular to the axis, so the turn needs no axial term.
std::array<Vec3, kRingDivisions> ring_spokes(Vec3 vec) {
    const Vec3 r = Quat::look_rotation(vec) * Vec3{0.0f, kTubeRadius, 0.0f};
    const Vec3 axis = eng::normalize(vec);
    std::array<Vec3, kRingDivisions> spokes;
    if (axis == Vec3::zero()) {
        spokes.fill(r);
        return spokes;
    }
    const Vec3 side = eng::cross(axis, r);
    for (int j = 0; j < kRingDivisions; ++j) spokes[j] = r * kRing.c[j] + side * kRing.s[j];
    return spokes;
}

}  // namespace

int segment_steps(const RailVertex& v1, const RailVertex& v2) {
    const Vec3 f = eng::normalize(v1.bezier_f);
    const Vec3 along = eng::normalize(v2.point - v1.point);
    if (eng::dot(f, along) == 1.0f && eng::approx_equal(f, -eng::normalize(v2.bezier_r))) {
        const float len = eng::distance(v1.point, v2.point);
        // Compared in float first: a cast of a length beyond int's range (or of an infinity
        // from two far finite points) would be undefined.
        if (!(len < static_cast<float>(kMaxStraightSteps))) return kMaxStraightSteps;
        return std::max(3, static_cast<int>(std::ceil(len)));
    }
    return kCurveSteps;
}

void rail_para(Vec3 p1, Vec3 p2, Vec3 bank, Vec3& n_r, Vec3& n_l) {
    n_r = p1 + bank;
    n_l = p1 + eng::rotate_about(bank, p2 - p1, 180.0f);
}

namespace {

float sample_time(int i, int n) {
    return static_cast<float>(i) / static_cast<float>(n);
}

// The bank at sample i of n, blended between the two points.
Vec3 blended_bank(const RailVertex& v1, const RailVertex& v2, float t) {
    return v1.bank + (v2.bank - v1.bank) * t;
}

// The running-rail points of the last sample p, after the sample s before it.
void last_sample_ends(Vec3 p, Vec3 s, Vec3 bank, Vec3& a, Vec3& b) {
    rail_para(p, p + (p - s), bank, a, b);
}

}  // namespace

void segment_ends(const RailVertex& v1, const RailVertex& v2, Vec3& last_r, Vec3& last_l) {
    const int n = segment_steps(v1, v2);
    Bezier curve{v1.point, v1.bezier_f, v2.bezier_r, v2.point};
    const Vec3 s = curve.GetPointAtTime(n > 1 ? sample_time(n - 1, n) : 0.0f);
    const Vec3 p = curve.GetPointAtTime(sample_time(n, n));
    last_sample_ends(p, s, blended_bank(v1, v2, sample_time(n, n)), last_r, last_l);
}

void sweep_segment(const RailVertex& v1, const RailVertex& v2, Vec3& last_r, Vec3& last_l,
                   SweepSink& sink) {
    const int n = segment_steps(v1, v2);
    Bezier curve{v1.point, v1.bezier_f, v2.bezier_r, v2.point};
    const bool same_up = eng::approx_equal(v1.up, v2.up);

    Vec3 s = curve.GetPointAtTime(0.0f);
    Vec3 a;
    Vec3 b;
    for (int i = 1; i <= n; ++i) {
        const float t = sample_time(i, n);
        const float deg = v1.degree + (v2.degree - v1.degree) * t;
        Vec3 k = blended_bank(v1, v2, t);
        const Vec3 p = curve.GetPointAtTime(t);

        if (i == 1) {
            if (eng::approx_equal(last_l, last_r)) {
                rail_para(s, p, k, a, b);
                sink.ring(a, b, v1.bezier_f);
            } else {
                a = last_r;
                b = last_l;
            }
        }

        Vec3 na;
        Vec3 nb;
        Vec3 d;
        if (i == n) {
            last_sample_ends(p, s, k, na, nb);
            d = v2.bezier_f;
        } else {
            const Vec3 step{p.x - s.x, 0.0f, p.z - s.z};
            // Rebuilt from the local heading, the bank keeps the running rails level through
            // a curve unless the points ask for a roll.
            if (same_up && (step.x != 0.0f || step.z != 0.0f)) {
                k = eng::rotate_about(v2.up, step, deg + 90.0f) * RAIL_WIDTH;
            }
            const Vec3 next = curve.GetPointAtTime(sample_time(i + 1, n));
            rail_para(p, next, k, na, nb);
            d = next - s;
        }
        sink.ring(na, nb, d);
        sink.piece(a, na);
        sink.piece(b, nb);
        a = na;
        b = nb;
        s = p;
    }
    last_r = a;
    last_l = b;
}

void append_ring(std::vector<Vec3>& out, Vec3 centre, Vec3 vec) {
    for (const Vec3& spoke : ring_spokes(vec)) out.push_back(centre + spoke);
}

void append_ring_pair(std::vector<Vec3>& out_l, std::vector<Vec3>& out_r, Vec3 posl, Vec3 posr,
                      Vec3 vec) {
    const auto spokes = ring_spokes(vec);
    for (const Vec3& spoke : spokes) out_l.push_back(posl + spoke);
    for (const Vec3& spoke : spokes) out_r.push_back(posr + spoke);
}

std::vector<int> tube_triangles(size_t vertex_count) {
    const int rings = static_cast<int>(vertex_count / kRingDivisions);
    const int m = rings * kRingDivisions - kRingDivisions;
    std::vector<int> tris;
    if (m <= 0) return tris;
    tris.reserve(static_cast<size_t>(6 * m));
    for (int s = 0; s < m; s += kRingDivisions) {
        for (int j = 0; j < kRingDivisions; ++j) {
            const int a = s + j;
            const int c = j == kRingDivisions - 1 ? s : s + j + 1;
            tris.insert(tris.end(),
                        {a, c, a + kRingDivisions, c, c + kRingDivisions, a + kRingDivisions});
        }
    }
    return tris;
}

eng::MeshFarForm tube_far_form(size_t vertex_count) {
    eng::MeshFarForm far;
    const int rings = static_cast<int>(vertex_count / kRingDivisions);
    if (rings < 2) return far;
    far.detail = 2.0f * kTubeRadius;
    const int steps = rings - 1;  // tube_triangles joins ring s to s + 1, 6 indices a side
    for (int first = 0; first < steps; first += kFarSectionRings) {
        const int end = std::min(first + kFarSectionRings, steps);
        for (int a = first; a < end; a += 2) {
            const int b = std::min(a + 2, end);  // the section's last ring is shared
            for (int j = 0; j < kRingDivisions; j += 2) {
                const int c = (j + 2) % kRingDivisions;
                const int A = a * kRingDivisions, B = b * kRingDivisions;
                far.triangles.insert(far.triangles.end(),
                                     {A + j, A + c, B + j, A + c, B + c, B + j});
            }
        }
        far.fine_ends.push_back(end * kRingDivisions * 6);
        far.coarse_ends.push_back(static_cast<int>(far.triangles.size()));
    }
    return far;
}

float piece_length_scale(float length) {
    if (length < 0.01f) return 0.004f + 0.011f * 0.5f;
    return 0.004f + (length + 0.01f) * 0.5f;
}

PiecePose rail_piece(Vec3 n1, Vec3 n2) {
    const float len = eng::distance(n1, n2);
    return {(n1 + n2) * 0.5f,
            Quat::look_rotation(n2 - n1),
            {kPieceThickness, kPieceThickness, piece_length_scale(len)}};
}

}  // namespace game::sweep
