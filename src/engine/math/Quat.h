#pragma once

#include "engine/math/Vec3.h"

namespace eng {

// Unit quaternion. `a * b` is "a after b": (a * b) * v == a * (b * v).
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {0, 0, 0, 1}; }
    static Quat angle_axis(float degrees, Vec3 axis);
    // Turns by e.z about z, then e.x about x, then e.y about y.
    static Quat euler(Vec3 degrees);
    static Quat euler(float x, float y, float z) { return euler(Vec3{x, y, z}); }
    // z axis to normalise(forward), x axis to normalise(cross(up, forward)), y to z' x x'.
    static Quat look_rotation(Vec3 forward, Vec3 up = Vec3::up());
    static Quat from_to(Vec3 from, Vec3 to);

    Quat operator*(const Quat& o) const;
    Vec3 operator*(Vec3 v) const;
    constexpr bool operator==(const Quat&) const = default;

    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    // Euler angles in degrees, each in [0, 360), such that euler(result) == *this.
    Vec3 euler_angles() const;

    Vec3 forward() const { return *this * Vec3::forward(); }
    Vec3 up() const { return *this * Vec3::up(); }
    Vec3 right() const { return *this * Vec3::right(); }
};

float dot(const Quat& a, const Quat& b);
// Angle in degrees between two rotations.
float angle_between(const Quat& a, const Quat& b);
Quat slerp(const Quat& a, const Quat& b, float t);

}  // namespace eng
