/*
 * Builds, combines and applies 4x4 transforms for column vectors. In an affine matrix m[0] to m[2]
 * hold the images of the x, y and z axes and m[3] the translation. The builders start from the
 * identity a default Mat4 holds and write only the entries they need. Products read right to left:
 * in a * b the point meets b first. A projection puts its perspective in the fourth row, which
 * transform_point divides by and transform_vector leaves out.
 */
#include "engine/math/Mat4.h"

#include <cmath>

namespace eng {

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.m[3][0] = t.x;
    r.m[3][1] = t.y;
    r.m[3][2] = t.z;
    return r;
}

Mat4 Mat4::scaling(Vec3 s) {
    Mat4 r;
    r.m[0][0] = s.x;
    r.m[1][1] = s.y;
    r.m[2][2] = s.z;
    return r;
}

// Expects a unit quaternion, since nothing here normalises it; another length would distort the
// matrix. Each column is a turned axis: for 90 degrees about z, z = w = 0.7071, so m[0] becomes
// (0, 1, 0) and +x lands on +y.
Mat4 Mat4::rotation(const Quat& q) {
    const float x = q.x, y = q.y, z = q.z, w = q.w;
    Mat4 r;
    r.m[0][0] = 1 - 2 * (y * y + z * z);
    r.m[0][1] = 2 * (x * y + z * w);
    r.m[0][2] = 2 * (x * z - y * w);
    r.m[1][0] = 2 * (x * y - z * w);
    r.m[1][1] = 1 - 2 * (x * x + z * z);
    r.m[1][2] = 2 * (y * z + x * w);
    r.m[2][0] = 2 * (x * z + y * w);
    r.m[2][1] = 2 * (y * z - x * w);
    r.m[2][2] = 1 - 2 * (x * x + y * y);
    return r;
}

// Same result as translation(t) * rotation(r) * scaling(s) without the two products: scale first,
// then turn, then move. Scaling on the right multiplies whole columns, which is why sc is indexed
// by column.
Mat4 Mat4::trs(Vec3 t, const Quat& r, Vec3 s) {
    Mat4 out = rotation(r);
    const float sc[3] = {s.x, s.y, s.z};
    for (int c = 0; c < 3; ++c) {
        for (int row = 0; row < 3; ++row) out.m[c][row] *= sc[c];
    }
    out.m[3][0] = t.x;
    out.m[3][1] = t.y;
    out.m[3][2] = t.z;
    return out;
}

Mat4 Mat4::perspective(float fov_y_degrees, float aspect, float near_plane, float far_plane) {
    // Scale that brings the top edge of the view to y = 1: at 90 degrees tan(45) is 1, so f is 1.
    // Dividing by aspect (width over height) for x makes a wider view squeeze x more.
    const float f = 1.0f / std::tan(fov_y_degrees * kDegToRad * 0.5f);
    const float depth = far_plane - near_plane;
    Mat4 r;
    r.m[0][0] = f / aspect;
    r.m[1][1] = f;
    // Clip w is +z (the camera looks down +z); z = near maps to -1, z = far to +1.
    r.m[2][2] = (far_plane + near_plane) / depth;
    r.m[2][3] = 1.0f;
    // With near 1 and far 3, m[2][2] is 2 and this is -3: z = 1 gives -1 over w = 1, and z = 3
    // gives 3 over w = 3. Near and far must differ, and m[3][3] must be 0 so that w is z alone.
    r.m[3][2] = -2.0f * far_plane * near_plane / depth;
    r.m[3][3] = 0.0f;
    return r;
}

// Maps each range linearly to -1..1, so the two ends of a range must differ. For left 0 and right
// 10 the scale is 0.2 and the offset -1, taking 0 to -1 and 10 to 1. The w row stays that of the
// identity, so transform_point does no divide.
Mat4 Mat4::orthographic(float left, float right, float bottom, float top, float near_plane,
                        float far_plane) {
    Mat4 r;
    r.m[0][0] = 2.0f / (right - left);
    r.m[1][1] = 2.0f / (top - bottom);
    r.m[2][2] = 2.0f / (far_plane - near_plane);
    r.m[3][0] = -(right + left) / (right - left);
    r.m[3][1] = -(top + bottom) / (top - bottom);
    r.m[3][2] = -(far_plane + near_plane) / (far_plane - near_plane);
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            // Row of the left matrix times column of the right one. The sum goes into a separate
            // r, so multiplying a matrix by itself reads unchanged values.
            for (int k = 0; k < 4; ++k) sum += m[k][row] * o.m[c][k];
            r.m[c][row] = sum;
        }
    }
    return r;
}

Vec3 Mat4::transform_point(Vec3 p) const {
    const float x = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
    const float y = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
    const float z = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
    const float w = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
    // A point on the camera plane has no projection; keep it finite rather than divide by 0.
    if (w == 0.0f || w == 1.0f) return {x, y, z};
    // Behind a perspective camera w is negative, so the divide flips the signs of x and y; callers
    // that need to know the side must test it before projecting.
    return {x / w, y / w, z / w};
}

Vec3 Mat4::transform_vector(Vec3 v) const {
    return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z,
            m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
            m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::inverse() const {
    // Cofactor expansion in double: camera matrices with a far plane of a few hundred units
    // lose too much in float.
    double a[16];
    // Flat index is column * 4 + row. The result is written back in the same order, and since the
    // inverse of a transpose is the transpose of the inverse, the formulas hold for either storage
    // order.
    for (int i = 0; i < 16; ++i) a[i] = (&m[0][0])[i];
    double inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];

    // inv still holds undivided cofactors, already transposed; four of them against a[0..3] give
    // the determinant. For scaling by 2 on three axes, inv[0] is 4 and det is 8, so the final
    // entry is 0.5.
    const double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    if (det == 0.0 || !std::isfinite(det)) {
        // r starts as the identity, so it has to be cleared. With the zero matrix transform_point
        // gets w = 0 and returns the origin.
        for (auto& col : r.m) {
            for (float& v : col) v = 0.0f;
        }
        return r;
    }
    float* out = &r.m[0][0];
    for (int i = 0; i < 16; ++i) out[i] = static_cast<float>(inv[i] / det);
    return r;
}

// For a pure rotation this equals the inverse, at far less cost.
Mat4 Mat4::transposed() const {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) r.m[c][row] = m[row][c];
    }
    return r;
}

}  // namespace eng
