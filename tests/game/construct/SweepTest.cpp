#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "engine/math/MathTestUtil.h"
#include "game/construct/Bezier.h"
#include "game/construct/RailSweep.h"
#include "game/model/RailVertex.h"

namespace game {
namespace {

using eng::Vec3;

RailVertex absolute_point(Vec3 p, Vec3 forward, Vec3 rear, Vec3 up = Vec3::up()) {
    RailVertex v;
    v.point = p;
    v.bezier_f = forward;
    v.bezier_r = rear;
    v.up = up;
    v.bankUpdate();
    return v;
}

// Records what a sweep produces.
struct Recorder : sweep::SweepSink {
    struct Ring {
        Vec3 bank_side, opposite, direction;
    };
    std::vector<Ring> rings;
    std::vector<std::pair<Vec3, Vec3>> pieces;
    void ring(Vec3 a, Vec3 b, Vec3 d) override { rings.push_back({a, b, d}); }
    void piece(Vec3 n1, Vec3 n2) override { pieces.emplace_back(n1, n2); }
};

TEST(Bezier, EndsAtItsPointsAndFollowsChangedHandles) {
    Bezier curve{{1, 2, 3}, {1, 0, 0}, {0, 1, 0}, {4, 5, 6}};
    EXPECT_TRUE(VecNear({1, 2, 3}, curve.GetPointAtTime(0.0f)));
    EXPECT_TRUE(VecNear({4, 5, 6}, curve.GetPointAtTime(1.0f)));
    const Vec3 mid = curve.GetPointAtTime(0.5f);
    // 1/8 p0 + 3/8 (p0 + p1) + 3/8 (p3 + p2) + 1/8 p3
    EXPECT_TRUE(VecNear({2.875f, 3.875f, 4.5f}, mid));
    curve.p1 = {0, 0, 3};
    EXPECT_FALSE(VecNear(mid, curve.GetPointAtTime(0.5f)));
    EXPECT_TRUE(VecNear({2.5f, 3.875f, 5.625f}, curve.GetPointAtTime(0.5f)));
}

TEST(Sweep, StepCounts) {
    struct Case {
        Vec3 end, forward, rear;
        int steps;
    };
    const Case cases[] = {
        {{7.5f, 0, 0}, {1, 0, 0}, {-1, 0, 0}, 8},   // straight: one step a unit, rounded up
        {{2, 0, 0}, {1, 0, 0}, {-1, 0, 0}, 3},      // but at least three
        {{2, 0, 0}, {1, 0, 0}, {-1, 0.5f, 0}, 30},  // a handle off the line makes it a curve
        {{4, 0, 4}, {2, 0, 0}, {0, 0, -2}, 30},
    };
    for (const Case& c : cases) {
        const RailVertex a = absolute_point({0, 0, 0}, c.forward, -c.forward);
        const RailVertex b = absolute_point(c.end, -c.rear, c.rear);
        EXPECT_EQ(c.steps, sweep::segment_steps(a, b)) << testing::PrintToString(c.end);
    }
}

TEST(Sweep, OneCurveMakesThirtyOneRingsAndSixtyPieces) {
    const RailVertex a = absolute_point({0, 0, 0}, {2, 0, 0}, {-0.1f, 0, 0});
    const RailVertex b = absolute_point({4, -0.5f, 4}, {0, 0, 1}, {0, 0, -2});
    Vec3 r, l;
    Recorder rec;
    sweep::sweep_segment(a, b, r, l, rec);
    ASSERT_EQ(31u, rec.rings.size());
    ASSERT_EQ(60u, rec.pieces.size());
    // Consecutive pieces of each running rail join up, and the ends come back.
    for (size_t i = 2; i < rec.pieces.size(); ++i) {
        EXPECT_EQ(rec.pieces[i - 2].second, rec.pieces[i].first);
    }
    EXPECT_EQ(rec.pieces[58].second, r);
    EXPECT_EQ(rec.pieces[59].second, l);
    // Past the opening ring the running rails stand 0.2 apart, level across (no roll asked
    // for), up to the small skew of a bank taken from the step behind and turned about the
    // step ahead; the opening ring takes the blend of the two end banks.
    for (size_t i = 1; i < rec.rings.size(); ++i) {
        const auto& ring = rec.rings[i];
        EXPECT_NEAR(0.2f, eng::distance(ring.bank_side, ring.opposite), 1e-3f);
        EXPECT_NEAR(ring.bank_side.y, ring.opposite.y, 2e-3f);
    }
    // The last ring faces along the end point's forward handle.
    EXPECT_EQ(b.bezier_f, rec.rings.back().direction);
}

TEST(Sweep, ContinuingSegmentStartsFromThePreviousEnds) {
    const RailVertex a = absolute_point({0, 0, 0}, {1, 0, 0}, {-1, 0, 0});
    const RailVertex b = absolute_point({3, 0, 1}, {1, 0, 0}, {-1, 0, 0});
    const RailVertex c = absolute_point({6, -0.5f, 0}, {1, 0, 0}, {-1, 0, 0});
    Vec3 r, l;
    Recorder first;
    sweep::sweep_segment(a, b, r, l, first);
    const Vec3 r_end = r, l_end = l;
    Recorder second;
    sweep::sweep_segment(b, c, r, l, second);
    EXPECT_EQ(30u, second.rings.size());  // no opening ring
    ASSERT_GE(second.pieces.size(), 2u);
    EXPECT_EQ(r_end, second.pieces[0].first);
    EXPECT_EQ(l_end, second.pieces[1].first);
}

TEST(Sweep, BankBlendsOnlyWhereTheUpVectorsDiffer) {
    // A quarter curve: with equal ups the bank is rebuilt from the heading between the ends;
    // with different ups every sample takes the straight blend of the two banks.
    for (const bool same_up : {true, false}) {
        const RailVertex a = absolute_point({0, 0, 0}, {2, 0, 0}, {-2, 0, 0});
        const Vec3 up_b = same_up ? Vec3::up() : eng::normalize(Vec3{0, 1, 0.2f});
        const RailVertex b = absolute_point({3, 0, 3}, {0, 0, 2}, {0, 0, -2}, up_b);
        Vec3 r, l;
        Recorder rec;
        sweep::sweep_segment(a, b, r, l, rec);
        Bezier curve{a.point, a.bezier_f, b.bezier_r, b.point};
        int blended = 0;
        for (int i = 1; i < 30; ++i) {
            const float t = static_cast<float>(i) / 30.0f;
            const Vec3 k = a.bank + (b.bank - a.bank) * t;
            if (VecNear(curve.GetPointAtTime(t) + k, rec.rings[static_cast<size_t>(i)].bank_side,
                        1e-4f)) {
                ++blended;
            }
        }
        EXPECT_EQ(same_up ? 0 : 29, blended) << "same_up " << same_up;
    }
}

TEST(Sweep, RailPieceCoversItsSegment) {
    struct Case {
        Vec3 n2;
        float scale;
    };
    const Case cases[] = {
        {{0, 0, 0.005f}, 0.0095f},  // very short pieces keep a minimum length
        {{0, 0, 0.01f}, 0.014f},
        {{0, 3, 4}, 0.004f + 5.01f * 0.5f},
    };
    for (const Case& c : cases) {
        const sweep::PiecePose pose = sweep::rail_piece({0, 0, 0}, c.n2);
        EXPECT_FLOAT_EQ(c.scale, pose.scale.z);
        EXPECT_FLOAT_EQ(0.04f, pose.scale.x);
        EXPECT_TRUE(VecNear(c.n2 * 0.5f, pose.position));
        EXPECT_TRUE(VecNear(eng::normalize(c.n2), pose.rotation * Vec3::forward()));
    }
}

// A straight tube of `rings` rings along `dir` from the origin.
std::vector<Vec3> straight_tube(int rings, Vec3 dir) {
    std::vector<Vec3> ring_l, ring_r;
    for (int k = 0; k < rings; ++k) {
        const Vec3 c = dir * static_cast<float>(k);
        sweep::append_ring_pair(ring_l, ring_r, c, c + Vec3{0, 0, 0.2f}, dir);
    }
    return ring_l;
}

void expect_outwards(const std::vector<Vec3>& tube, const std::vector<int>& tris, Vec3 dir) {
    const Vec3 axis = eng::normalize(dir);
    for (size_t i = 0; i < tris.size(); i += 3) {
        const Vec3 x = tube[static_cast<size_t>(tris[i])];
        const Vec3 y = tube[static_cast<size_t>(tris[i + 1])];
        const Vec3 z = tube[static_cast<size_t>(tris[i + 2])];
        const Vec3 centre = (x + y + z) / 3.0f;
        const Vec3 outward = centre - axis * eng::dot(centre, axis);
        EXPECT_GT(eng::dot(eng::cross(y - x, z - x), outward), 0.0f) << "triangle " << i / 3;
    }
}

TEST(Sweep, TubeTrianglesFaceOutwards) {
    const Vec3 dir{1, 0.3f, 0};
    const std::vector<Vec3> ring_l = straight_tube(4, dir);
    ASSERT_EQ(40u, ring_l.size());
    const std::vector<int> tris = sweep::tube_triangles(ring_l.size());
    ASSERT_EQ(180u, tris.size());  // 6 per vertex of every ring but the last
    const Vec3 axis = eng::normalize(dir);
    expect_outwards(ring_l, tris, dir);
    for (const Vec3& v : ring_l) {
        const Vec3 radial = v - axis * eng::dot(v, axis);
        EXPECT_NEAR(sweep::kTubeRadius, radial.length(), 1e-5f);
    }
    EXPECT_TRUE(sweep::tube_triangles(10).empty());  // a single ring has no triangles
}

// The far form: outwards too, each section's coarse triangles within the rings its fine
// ones join (so near and far sections meet without a gap), about a quarter as many.
TEST(Sweep, TubeFarFormCoversTheSameRingsCoarser) {
    const Vec3 dir{0.2f, -0.5f, 1};
    for (const int rings : {2, 3, 17, 40}) {
        eng::Mesh mesh;
        mesh.vertices = straight_tube(rings, dir);
        mesh.triangles = sweep::tube_triangles(mesh.vertices.size());
        mesh.far_form = sweep::tube_far_form(mesh.vertices.size());
        const eng::MeshFarForm& far = mesh.far_form;
        ASSERT_TRUE(mesh.is_valid()) << rings << " rings";
        EXPECT_FLOAT_EQ(far.detail, 2.0f * sweep::kTubeRadius);
        EXPECT_EQ(far.fine_ends.size(),
                  static_cast<size_t>((rings - 1 + sweep::kFarSectionRings - 1) /
                                      sweep::kFarSectionRings));
        expect_outwards(mesh.vertices, far.triangles, dir);
        int fine_begin = 0, coarse_begin = 0;
        for (size_t s = 0; s < far.fine_ends.size(); ++s) {
            auto rings_of = [](const std::vector<int>& t, int from, int to) {
                int lo = INT_MAX, hi = -1;
                for (int i = from; i < to; ++i) {
                    lo = std::min(lo, t[static_cast<size_t>(i)] / sweep::kRingDivisions);
                    hi = std::max(hi, t[static_cast<size_t>(i)] / sweep::kRingDivisions);
                }
                return std::pair{lo, hi};
            };
            EXPECT_EQ(rings_of(far.triangles, coarse_begin, far.coarse_ends[s]),
                      rings_of(mesh.triangles, fine_begin, far.fine_ends[s]))
                << rings << " rings, section " << s;
            fine_begin = far.fine_ends[s];
            coarse_begin = far.coarse_ends[s];
        }
        if (rings == 40) {
            EXPECT_LE(far.triangles.size() * 3, mesh.triangles.size());
        }
    }
    EXPECT_TRUE(sweep::tube_far_form(10).empty());
}

}  // namespace
}  // namespace game
