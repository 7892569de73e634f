/*
 * Checks quaternion turns against references that do not go through the quaternion code:
 * rotate_about for single turns, hand-worked vectors for products and Euler order, and
 * cross-product frames for look rotations. Vectors are compared with VecNear and turns with
 * SameRotation, because a quaternion and its negation are the same turn. Exact equality is kept
 * for the zero inputs that must fall back to identity.
 */
#include <gtest/gtest.h>

#include <random>

#include "engine/math/MathTestUtil.h"
#include "engine/math/Quat.h"

namespace eng {
namespace {

const Vec3 kX = Vec3::right();
const Vec3 kY = Vec3::up();
const Vec3 kZ = Vec3::forward();

TEST(QuatTest, AngleAxisTurnsLikeRotateAbout) {
    struct Case {
        Vec3 axis;
        float degrees;
        Vec3 v;
    };
    // Axes need not be unit length: {0, -3, 0} must turn exactly as {0, -1, 0} does. The zero axis
    // must leave the vector alone, as rotate_about does.
    const Case cases[] = {
        {kZ, 90, kY},         {kY, 90, kZ},         {kX, 90, kZ},
        {{1, 1, 0}, 120, kZ}, {{0, -3, 0}, 45, kX}, {{1, 2, 3}, -200, {4, -5, 6}},
        {kY, 360, {1, 2, 3}}, {{0, 0, 0}, 90, kX},
    };
    for (const Case& c : cases) {
        const Vec3 expected = rotate_about(c.v, c.axis, c.degrees);
        EXPECT_TRUE(VecNear(expected, Quat::angle_axis(c.degrees, c.axis) * c.v, 1e-5f))
            << c.axis << " by " << c.degrees;
    }
    // A fixed answer beside the comparison above, which would still pass if both functions turned
    // the wrong way.
    EXPECT_TRUE(VecNear({-1, 0, 0}, Quat::angle_axis(90, kZ) * kY));
}

TEST(QuatTest, ProductTurnsByTheRightFactorFirst) {
    const Quat about_y = Quat::angle_axis(90, kY);
    const Quat about_z = Quat::angle_axis(90, kZ);
    // z first: up -> -x, then y: -x -> +z.
    EXPECT_TRUE(VecNear({0, 0, 1}, (about_y * about_z) * kY));
    // y first leaves up alone, then z: up -> -x.
    EXPECT_TRUE(VecNear({-1, 0, 0}, (about_z * about_y) * kY));

    // Odd angles about tilted axes, so that no zero component can hide a wrong term in the
    // product.
    const Quat a = Quat::angle_axis(33, {1, 2, 0});
    const Quat b = Quat::angle_axis(-71, {0, 1, 4});
    const Vec3 v{0.3f, -2, 5};
    EXPECT_TRUE(VecNear(a * (b * v), (a * b) * v, 1e-5f));
}

TEST(QuatTest, InverseUndoesAndNormalizedKeepsTheTurn) {
    const Quat q = Quat::angle_axis(75, {2, -1, 1});
    const Vec3 v{1, 2, 3};
    EXPECT_TRUE(VecNear(v, q.inverse() * (q * v)));
    // q has length 1, so the tripled components have length 3 and normalizing must bring back the
    // same turn.
    EXPECT_TRUE(SameRotation(q, Quat{q.x * 3, q.y * 3, q.z * 3, q.w * 3}.normalized()));
    // A zero quaternion has no direction to scale up; dividing by its length would give NaN.
    EXPECT_EQ(Quat(0, 0, 0, 0).normalized(), Quat::identity());
}

TEST(QuatTest, EulerTurnsZThenXThenY) {
    struct Case {
        Vec3 angles;
        Vec3 v;
        Vec3 expected;
    };
    // The first three rows turn about two axes, so a swapped order shows. In row one, y before x
    // would take +z to +x and leave it there, not at -y.
    const Case cases[] = {
        {{90, 90, 0}, kZ, {0, -1, 0}},  // x takes +z to -y, y leaves -y alone
        {{0, 90, 90}, kY, {0, 0, 1}},   // z takes up to -x, y takes -x to +z
        {{90, 0, 90}, kY, {-1, 0, 0}},  // z takes up to -x, x leaves -x alone
        {{0, 90, 0}, kZ, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(VecNear(c.expected, Quat::euler(c.angles) * c.v)) << c.angles;
    }
    const Vec3 e{-35, 120, 17};
    // The rightmost factor acts first, so this product reads z, x, y from right to left.
    const Quat composed =
        Quat::angle_axis(e.y, kY) * Quat::angle_axis(e.x, kX) * Quat::angle_axis(e.z, kZ);
    EXPECT_TRUE(SameRotation(composed, Quat::euler(e)));
    EXPECT_TRUE(SameRotation(composed, Quat::euler(e.x, e.y, e.z)));
}

TEST(QuatTest, EulerAnglesAreTheInverseInZeroTo360) {
    struct Case {
        Vec3 in;
        Vec3 expected;
    };
    // x stays within -90 to 90 because angles are not unique beyond that: (100, 0, 0) and (80,
    // 180, 180) are the same turn, and a comparison by component would depend on which one came
    // back.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{45, 370, 0}, {45, 10, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        {{89.5f, 10, 20}, {89.5f, 10, 20}},
        {{-89.5f, 300, 5}, {270.5f, 300, 5}},
    };
    for (const Case& c : cases) {
        const Vec3 out = Quat::euler(c.in).euler_angles();
        // The tolerance is in degrees. At x = 89.5 the cosine of x is only about 0.009, which
        // magnifies float errors in y and z about a hundredfold.
        EXPECT_TRUE(VecNear(c.expected, out, 2e-3f)) << c.in;
    }
    // Straight up or down only the sum or difference of y and z counts; any answer that
    // gives the same turn back is right.
    for (const Vec3 in :
         {Vec3{90, 30, 0}, Vec3{90, 30, 40}, Vec3{-90, 10, 70}, Vec3{89.9999f, 10, 20}}) {
        const Vec3 out = Quat::euler(in).euler_angles();
        EXPECT_TRUE(SameRotation(Quat::euler(in), Quat::euler(out), 1e-4f)) << in << " " << out;
        for (const float a : {out.x, out.y, out.z}) {
            EXPECT_GE(a, 0.0f);
            // The upper end is excluded, which needs care in float: -0.000001f + 360 rounds to
            // exactly 360.
            EXPECT_LT(a, 360.0f);
        }
    }
}

TEST(QuatTest, EulerAnglesRoundTripRandomRotations) {
    std::mt19937 rng(1234);
    std::normal_distribution<float> n(0.0f, 1.0f);
    for (int i = 0; i < 2000; ++i) {
        // Four normal draws scaled to unit length favour no direction, so the turns are spread
        // evenly. The braces also fix the order of the draws, which the fixed seed relies on to
        // repeat the same quaternions.
        const Quat q = Quat{n(rng), n(rng), n(rng), n(rng)}.normalized();
        const Vec3 e = q.euler_angles();
        ASSERT_TRUE(SameRotation(q, Quat::euler(e), 2e-5f)) << q << " -> " << e;
        ASSERT_TRUE(e.x >= 0 && e.x < 360 && e.y >= 0 && e.y < 360 && e.z >= 0 && e.z < 360);
    }
}

TEST(QuatTest, LookRotationBuildsTheUprightFrame) {
    const Vec3 directions[] = {{0, 0, 1}, {1, 0, 0},  {0, 0, -1},    {-3, 0, 0},
                               {1, 1, 1}, {0, -1, 2}, {5, 0.2f, -1}, {-0.01f, 0.999f, 0}};
    // None of these is parallel to up, so cross(kY, f) is never zero. For f = +x the side axis is
    // -z and the frame's up is still +y.
    for (const Vec3 f : directions) {
        const Quat q = Quat::look_rotation(f);
        const Vec3 z = normalize(f);
        const Vec3 x = normalize(cross(kY, f));
        EXPECT_TRUE(VecNear(z, q * kZ)) << f;
        EXPECT_TRUE(VecNear(x, q * kX)) << f;
        EXPECT_TRUE(VecNear(cross(z, x), q * kY)) << f;
        // Rules out a frame that looks the right way but hangs upside down.
        EXPECT_GE((q * kY).y, 0.0f) << f;
    }
    EXPECT_TRUE(SameRotation(Quat::angle_axis(90, kY), Quat::look_rotation(kX)));
    EXPECT_TRUE(SameRotation(Quat::angle_axis(180, kY), Quat::look_rotation({0, 0, -2})));
}

TEST(QuatTest, LookRotationAlongUpOrZeroStaysWellDefined) {
    EXPECT_EQ(Quat::look_rotation({0, 0, 0}), Quat::identity());
    for (const Vec3 f : {Vec3{0, 1, 0}, Vec3{0, -2, 0}, Vec3{0, 0.00001f, 0}}) {
        const Quat q = Quat::look_rotation(f);
        // The third vector is exactly as long as the limit at which normalize gives zero, so it
        // must count as no direction at all.
        if (normalize(f) == Vec3::zero()) {
            EXPECT_EQ(q, Quat::identity());
            continue;
        }
        EXPECT_TRUE(VecNear(normalize(f), q * kZ)) << f;
        EXPECT_TRUE(VecNear(kX, q * kX)) << f;  // the side axis stays world x
        EXPECT_TRUE(VecNear(cross(q * kZ, q * kX), q * kY)) << f;
    }
    // Another up vector: looking along it picks the shortest turn too.
    const Vec3 up{1, 0, 0};
    // Here up is +x, so the side axis cross(up, +z) is -y.
    const Quat q = Quat::look_rotation({0, 0, 1}, up);
    EXPECT_TRUE(VecNear(kZ, q * kZ));
    EXPECT_TRUE(VecNear(normalize(cross(up, kZ)), q * kX));
    EXPECT_TRUE(VecNear(kX, Quat::look_rotation(up, up) * kZ));
}

TEST(QuatTest, FromToTakesTheShortestTurn) {
    struct Case {
        Vec3 from;
        Vec3 to;
    };
    // The last three pairs are opposite, so their cross product is zero and gives no axis. Any
    // perpendicular axis passes, since only the end direction and the angle are checked.
    const Case cases[] = {{kZ, kX},  {kX, {1, 1, 0}},  {{1, 2, 3}, {-2, 0.5f, 1}},
                          {kZ, -kZ}, {kX, {-5, 0, 0}}, {{1, 1, 1}, {-1, -1, -1}}};
    for (const Case& c : cases) {
        const Quat q = Quat::from_to(c.from, c.to);
        EXPECT_TRUE(VecNear(normalize(c.to), q * normalize(c.from))) << c.from << " " << c.to;
        EXPECT_NEAR(angle(c.from, c.to), angle_between(Quat::identity(), q), 1e-3f);
    }
    EXPECT_EQ(Quat::from_to({0, 0, 0}, kX), Quat::identity());
}

TEST(QuatTest, AngleBetweenIgnoresTheSignAndStaysAccurateWhenSmall) {
    const Quat a = Quat::angle_axis(10, kY);
    EXPECT_NEAR(angle_between(a, Quat::angle_axis(40, kY)), 30.0f, 1e-4f);
    EXPECT_NEAR(angle_between(a, Quat{-a.x, -a.y, -a.z, -a.w}), 0.0f, 1e-4f);
    // The cosine of half this angle is about 1 - 4e-9, which a float rounds to 1, so an arccosine
    // of the dot product would give 0.
    EXPECT_NEAR(angle_between(Quat::identity(), Quat::angle_axis(0.01f, kX)), 0.01f, 1e-5f);
    EXPECT_NEAR(angle_between(Quat::identity(), Quat::angle_axis(180, kX)), 180.0f, 1e-4f);
}

TEST(QuatTest, SlerpClampsAndGoesTheShortWay) {
    const Quat a = Quat::identity();
    const Quat b = Quat::angle_axis(90, kY);
    EXPECT_TRUE(SameRotation(a, slerp(a, b, 0)));
    EXPECT_TRUE(SameRotation(b, slerp(a, b, 1)));
    EXPECT_TRUE(SameRotation(b, slerp(a, b, 2)));
    EXPECT_TRUE(SameRotation(a, slerp(a, b, -1)));
    EXPECT_TRUE(SameRotation(Quat::angle_axis(45, kY), slerp(a, b, 0.5f)));
    const Quat minus_b{-b.x, -b.y, -b.z, -b.w};
    // minus_b is the same turn as b but has a negative dot product with a. Without a sign flip a
    // quarter of the way would be -67.5 degrees instead of 22.5.
    EXPECT_TRUE(SameRotation(Quat::angle_axis(22.5f, kY), slerp(a, minus_b, 0.25f)));
    // The ends are so close that their dot product rounds to 1; the plain slerp formula would then
    // divide by a sine of zero.
    const Quat near = Quat::angle_axis(0.001f, kY);
    EXPECT_TRUE(SameRotation(Quat::angle_axis(0.0005f, kY), slerp(a, near, 0.5f)));
}

}  // namespace
}  // namespace eng
