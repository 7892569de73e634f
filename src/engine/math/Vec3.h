#pragma once

#include <cmath>

namespace eng {

// World positions use a left-handed frame with y up: a positive turn about y takes +z
// towards +x. Angles everywhere in the engine are in degrees.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr Vec3& operator/=(float s) { return *this = *this / s; }

    // Exact equality: bitwise-equal components (so -0 and 0 compare equal as floats do).
    constexpr bool operator==(const Vec3&) const = default;

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float length_squared() const { return x * x + y * y + z * z; }
    Vec3 normalized() const;
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}

constexpr float kNormalizeEpsilon = 0.00001f;
constexpr float kApproxEqualSquared = 9.99999944e-11f;

constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// v / |v| when |v| is above 0.00001, otherwise the zero vector.
inline Vec3 normalize(Vec3 v) {
    const float len = v.length();
    return len > kNormalizeEpsilon ? v / len : Vec3::zero();
}
inline Vec3 Vec3::normalized() const {
    return normalize(*this);
}

inline float distance(Vec3 a, Vec3 b) {
    return (a - b).length();
}

// Squared length of the difference below 9.99999944e-11.
constexpr bool approx_equal(Vec3 a, Vec3 b) {
    return (a - b).length_squared() < kApproxEqualSquared;
}

// All three components are finite numbers (no NaN, no infinity).
inline bool is_finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

constexpr float clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}
constexpr float lerp(float a, float b, float t) {
    return a + (b - a) * clamp01(t);
}
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}

// Rodrigues' rotation of v by `degrees` about `axis`. A zero-length axis leaves v as it is.
Vec3 rotate_about(Vec3 v, Vec3 axis, float degrees);

// Unsigned angle between two directions in degrees, 0..180; 0 when either is (near) zero.
float angle(Vec3 from, Vec3 to);

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

}  // namespace eng
