#include "engine/math/Vec3.h"

#include <algorithm>

namespace eng {

Vec3 rotate_about(Vec3 v, Vec3 axis, float degrees) {
    const Vec3 a = normalize(axis);
    // A zero axis happens when two course samples coincide; turning by nothing keeps the
    // vector whole instead of shrinking it to v cos(theta).
    if (a == Vec3::zero()) return v;
    const float rad = degrees * kDegToRad;
    const float c = std::cos(rad);
    const float s = std::sin(rad);
    return v * c + cross(a, v) * s + a * (dot(a, v) * (1.0f - c));
}

float angle(Vec3 from, Vec3 to) {
    const float denom = std::sqrt(from.length_squared() * to.length_squared());
    if (denom < 1e-15f) return 0.0f;
    const float c = std::clamp(dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * kRadToDeg;
}

}  // namespace eng
