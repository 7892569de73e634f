/*
 * Checks Mat4 against results worked out by hand or by Quat and Vec3, within small tolerances. The
 * tests pin the conventions that other code must share: column-major storage, the right factor of
 * a product applied first, and projections that look down +z and map depth to -1 at the near plane
 * and 1 at the far plane. MatNear compares whole matrices and VecNear single points.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Mat4.h"
#include "engine/math/MathTestUtil.h"

namespace eng {
namespace {

// Compares element by element with an absolute tolerance and reports the first that differs. A
// difference equal to tol still passes, so a tol of 0 asks for equal values.
testing::AssertionResult MatNear(const Mat4& expected, const Mat4& actual, float tol) {
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            if (std::abs(expected.m[c][r] - actual.m[c][r]) > tol) {
                return testing::AssertionFailure()
                       << "differs at column " << c << ", row " << r << ": " << expected.m[c][r]
                       << " vs " << actual.m[c][r];
            }
        }
    }
    return testing::AssertionSuccess();
}

// The origin shows the translation alone; the others mix signs and axes so that a swapped row or
// column would show.
const Vec3 kPoints[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 7}, {0, -1, 0}};

TEST(Mat4Test, TrsScalesThenTurnsThenMoves) {
    const Vec3 t{3, -1, 2};
    const Quat r = Quat::euler(20, 130, -45);
    const Vec3 s{2, 0.5f, 3};
    const Mat4 m = Mat4::trs(t, r, s);
    for (const Vec3 p : kPoints) {
        EXPECT_TRUE(VecNear(t + r * scale(s, p), m.transform_point(p), 1e-5f)) << p;
        // A vector has no place, so the translation must drop out.
        EXPECT_TRUE(VecNear(r * scale(s, p), m.transform_vector(p), 1e-5f)) << p;
    }
    EXPECT_TRUE(MatNear(Mat4::translation(t) * Mat4::rotation(r) * Mat4::scaling(s), m, 1e-6f));
    // Column-major storage: the translation is the last column.
    EXPECT_EQ(m.data()[12], 3.0f);
    EXPECT_EQ(m.data()[13], -1.0f);
    EXPECT_EQ(m.data()[14], 2.0f);
}

TEST(Mat4Test, ProductAppliesTheRightFactorFirst) {
    const Mat4 a = Mat4::translation({1, 0, 0});
    const Mat4 b = Mat4::rotation(Quat::angle_axis(90, Vec3::up()));
    // b turns +z to +x, then a moves it by +x.
    EXPECT_TRUE(VecNear({2, 0, 0}, (a * b).transform_point({0, 0, 1})));
    // a moves +z to (1, 0, 1) first, then b turns that to (1, 0, -1).
    EXPECT_TRUE(VecNear({1, 0, -1}, (b * a).transform_point({0, 0, 1})));
    // A rotation's transpose is its inverse, so the product has to be the identity.
    EXPECT_TRUE(MatNear(Mat4::identity(), b * b.transposed(), 1e-6f));
}

TEST(Mat4Test, InverseUndoesAndSingularGivesZeros) {
    const Mat4 ms[] = {
        Mat4::trs({3, -1, 2}, Quat::euler(20, 130, -45), {2, 0.5f, 3}),
        Mat4::perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Mat4::orthographic(-8, 8, -4.5f, 4.5f, 0.1f, 100),
    };
    for (const Mat4& m : ms) {
        EXPECT_TRUE(MatNear(Mat4::identity(), m * m.inverse(), 1e-4f));
        EXPECT_TRUE(MatNear(Mat4::identity(), m.inverse() * m, 1e-4f));
    }
    // Flattening y makes the determinant zero, so no inverse exists. The result must be exactly
    // all zeros, hence the tolerance of 0.
    const Mat4 singular = Mat4::scaling({1, 0, 1});
    EXPECT_TRUE(MatNear(Mat4{{{0}}}, singular.inverse(), 0.0f));
}

TEST(Mat4Test, PerspectiveLooksDownPlusZWithGlDepth) {
    const float near_plane = 0.5f, far_plane = 200.0f, aspect = 2.0f, fov = 60.0f;
    const Mat4 p = Mat4::perspective(fov, aspect, near_plane, far_plane);
    // Half the view's height at distance 1. With a 60 degree field it is tan(30), about 0.577, so
    // at distance 10 the top edge lies at 5.77 and the side edges at twice that for an aspect of
    // 2.
    const float half = std::tan(fov * 0.5f * kDegToRad);
    struct Case {
        Vec3 point;
        Vec3 ndc;
    };
    // The last two cases take their expected z from the matrix itself, so they test only x and y;
    // the first two settle the depth range.
    const Case cases[] = {
        {{0, 0, near_plane}, {0, 0, -1}},
        {{0, 0, far_plane}, {0, 0, 1}},
        {{0, 10 * half, 10}, {0, 1, p.transform_point({0, 0, 10}).z}},             // top edge
        {{-10 * half * aspect, 0, 10}, {-1, 0, p.transform_point({0, 0, 10}).z}},  // left edge
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VecNear(c.ndc, p.transform_point(c.point), 1e-4f)) << c.point;
    }
    // Depth grows with distance; points behind the camera get w < 0.
    EXPECT_LT(p.transform_point({0, 0, 5}).z, p.transform_point({0, 0, 50}).z);
    // Column 2, row 3 copies z into w, which makes the later division by w shrink things with
    // distance.
    EXPECT_EQ(p.m[2][3], 1.0f);
}

TEST(Mat4Test, OrthographicMapsTheBoxToTheCube) {
    const Mat4 o = Mat4::orthographic(-8, 8, -4.5f, 4.5f, 0.1f, 100);
    EXPECT_TRUE(VecNear({-1, -1, -1}, o.transform_point({-8, -4.5f, 0.1f})));
    EXPECT_TRUE(VecNear({1, 1, 1}, o.transform_point({8, 4.5f, 100})));
    // Halfway from the middle to the right edge, 4 / 8 = 0.5; the depth 50.05 is the middle of 0.1
    // and 100.
    EXPECT_TRUE(VecNear({0.5f, 0, 0}, o.transform_point({4, 0, 50.05f})));
}

}  // namespace
}  // namespace eng
