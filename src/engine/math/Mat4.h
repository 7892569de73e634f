#pragma once

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace eng {

// Column-major 4x4 matrix, m[column][row], as OpenGL expects it.
struct Mat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Mat4 identity() { return {}; }
    static Mat4 translation(Vec3 t);
    static Mat4 scaling(Vec3 s);
    static Mat4 rotation(const Quat& q);
    static Mat4 trs(Vec3 t, const Quat& r, Vec3 s);
    // Left-handed perspective looking down +z, depth mapped to OpenGL's -1..1.
    static Mat4 perspective(float fov_y_degrees, float aspect, float near_plane, float far_plane);
    static Mat4 orthographic(float left, float right, float bottom, float top, float near_plane,
                             float far_plane);

    Mat4 operator*(const Mat4& o) const;
    Vec3 transform_point(Vec3 p) const;   // with perspective divide (skipped when w is 0)
    Vec3 transform_vector(Vec3 v) const;  // ignores translation
    Mat4 inverse() const;                 // all zeros for a singular matrix
    Mat4 transposed() const;
    const float* data() const { return &m[0][0]; }
};

}  // namespace eng
