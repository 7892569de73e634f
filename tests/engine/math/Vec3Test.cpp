/*
 * Pins down the vector functions with small tables of hand-worked results: the cut-offs of
 * normalize and approx_equal, the handedness of cross and rotate_about, and the clamping of lerp.
 * Results that floats can hold exactly are compared with EXPECT_EQ, the rest within a tolerance.
 * Zero vectors must give defined answers, not NaN.
 */
#include <gtest/gtest.h>

#include "engine/math/MathTestUtil.h"
#include "engine/math/Vec3.h"

namespace eng {
namespace {

TEST(Vec3Test, NormalizeCutsOffAtTheLimit) {
    struct Case {
        Vec3 in;
        Vec3 expected;
    };
    const Case cases[] = {
        {{3, 4, 0}, {0.6f, 0.8f, 0}},   {{0, -2, 0}, {0, -1, 0}},         {{0, 0, 0}, {0, 0, 0}},
        {{0.00001f, 0, 0}, {0, 0, 0}},  // the limit itself is not above it
        {{0.000011f, 0, 0}, {1, 0, 0}}, {{0, 0, -0.000011f}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VecNear(c.expected, normalize(c.in))) << c.in;
        // The free function and the member must agree to the last bit, not just nearly.
        EXPECT_EQ(normalize(c.in), c.in.normalized());
    }
}

TEST(Vec3Test, ApproxEqualUsesTheSquaredDistance) {
    struct Case {
        Vec3 a;
        Vec3 b;
        bool equal;
    };
    // The limit lies between 8.1e-11 (9e-6 squared, equal) and 1.08e-10 (not equal). In the row at
    // 100 the second x is stored as the next float up, about 7.6e-6 away, so it still counts as
    // equal.
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, true},
        {{0, 0, 0}, {9e-6f, 0, 0}, true},
        {{0, 0, 0}, {1.1e-5f, 0, 0}, false},
        {{0, 0, 0}, {6e-6f, 6e-6f, 6e-6f}, false},  // 1.08e-10 over three components
        {{100, 0, 0}, {100.00001f, 0, 0}, true},
        {{0, 0, 0}, {-0.0f, 0, 0}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(approx_equal(c.a, c.b), c.equal) << c.a << " vs " << c.b;
    }
    EXPECT_EQ(Vec3(0, 0, 0), Vec3(-0.0f, 0, 0));
    // 3.0000002f is the next float after 3, so == allows no tolerance, unlike approx_equal.
    EXPECT_NE(Vec3(1, 2, 3), Vec3(1, 2, 3.0000002f));
}

TEST(Vec3Test, CrossFollowsTheComponentFormula) {
    struct Case {
        Vec3 a;
        Vec3 b;
        Vec3 expected;
    };
    // In the fourth row x is 2 * 6 - 3 * 5 = -3. Parallel vectors, as in the last row, give
    // exactly zero.
    const Case cases[] = {
        {Vec3::right(), Vec3::up(), Vec3::forward()},
        {Vec3::up(), Vec3::forward(), Vec3::right()},
        {Vec3::up(), Vec3::right(), -Vec3::forward()},
        {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}},
        {{2, 0, 0}, {4, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(cross(c.a, c.b), c.expected) << c.a << " x " << c.b;
}

TEST(Vec3Test, LerpClampsT) {
    const Vec3 a{0, 10, -4};
    const Vec3 b{4, 20, 0};
    EXPECT_EQ(lerp(a, b, -1.0f), a);
    // A quarter of the way: y is 10 + 0.25 * 10 = 12.5. These values have no rounding error in
    // float, so exact comparison is fair.
    EXPECT_EQ(lerp(a, b, 0.25f), Vec3(1, 12.5f, -3));
    EXPECT_EQ(lerp(a, b, 3.0f), b);
    EXPECT_EQ(lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(lerp(2.0f, 4.0f, 0.5f), 3.0f);
}

TEST(Vec3Test, RotateAboutTurnsLeftHandedWithYUp) {
    struct Case {
        Vec3 v;
        Vec3 axis;
        float degrees;
        Vec3 expected;
    };
    // A vector along the axis must not move at any angle, and a negative angle turns the other
    // way: -90 about y takes +z to -x.
    const Case cases[] = {
        {{0, 1, 0}, {0, 0, 1}, 90, {-1, 0, 0}},
        {{0, 0, 1}, {0, 1, 0}, 90, {1, 0, 0}},  // +z towards +x about y
        {{0, 0, 1}, {1, 0, 0}, 90, {0, -1, 0}},
        {{0, 0, 1}, {0, 5, 0}, 90, {1, 0, 0}},  // axis length does not matter
        {{1, 2, 3}, {0, 1, 0}, 180, {-1, 2, -3}},
        {{1, 2, 3}, {1, 2, 3}, 37, {1, 2, 3}},
        {{0, 0, 2}, {0, 1, 0}, -90, {-2, 0, 0}},
        {{1, 2, 3}, {0, 0, 0}, 90, {1, 2, 3}},  // no axis, no turn
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VecNear(c.expected, rotate_about(c.v, c.axis, c.degrees)))
            << c.v << " about " << c.axis << " by " << c.degrees;
    }
}

TEST(Vec3Test, AngleIsUnsignedDegrees) {
    EXPECT_NEAR(angle(Vec3::right(), Vec3::forward()), 90.0f, 1e-5f);
    // Two floats either side of 180 (musl's acosf(-1) is the float below pi).
    EXPECT_NEAR(angle({1, 0, 0}, {-3, 0, 0}), 180.0f, 4e-5f);
    EXPECT_NEAR(angle({1, 1, 0}, {0, 2, 0}), 45.0f, 1e-4f);
    // A zero vector has no direction, so the angle is defined as exactly 0.
    EXPECT_EQ(angle({0, 0, 0}, {1, 0, 0}), 0.0f);
}

}  // namespace
}  // namespace eng
