/*
 * Lets the math tests print vectors and quaternions and compare them within a tolerance. The
 * comparisons return an AssertionResult, so EXPECT_TRUE shows both values on failure.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace eng {

// These operators sit in the types' own namespace, where googletest's printer finds them by
// argument-dependent lookup.
inline std::ostream& operator<<(std::ostream& os, Vec3 v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Quat& q) {
    return os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace eng

// The tolerance holds for each axis by itself, not for the distance. A NaN in any component fails,
// because no comparison with it is true.
inline testing::AssertionResult VecNear(eng::Vec3 expected, eng::Vec3 actual, float tol = 1e-5f) {
    const eng::Vec3 d = actual - expected;
    if (std::abs(d.x) <= tol && std::abs(d.y) <= tol && std::abs(d.z) <= tol) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "expected " << testing::PrintToString(expected)
                                       << ", got " << testing::PrintToString(actual);
}

// Same turn: q and -q rotate alike, so compare what they do to the axes.
inline testing::AssertionResult SameRotation(const eng::Quat& expected, const eng::Quat& actual,
                                             float tol = 1e-5f) {
    // A rotation is settled by where it takes the axes, so agreement on all three means the same
    // turn whatever the sign of the quaternion.
    for (const eng::Vec3 axis : {eng::Vec3::right(), eng::Vec3::up(), eng::Vec3::forward()}) {
        if (!VecNear(expected * axis, actual * axis, tol)) {
            return testing::AssertionFailure() << "expected " << testing::PrintToString(expected)
                                               << ", got " << testing::PrintToString(actual);
        }
    }
    return testing::AssertionSuccess();
}
