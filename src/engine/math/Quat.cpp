#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRadD = kPi / 180.0;
constexpr double kRadToDegD = 180.0 / kPi;

// Rotation whose matrix has the columns x, y and z (an orthonormal, left-handed-as-stored
// basis). Shepperd's method: pick the largest of w, x, y, z to divide by.
Quat from_basis(Vec3 x, Vec3 y, Vec3 z) {
    const double m00 = x.x, m10 = x.y, m20 = x.z;
    const double m01 = y.x, m11 = y.y, m21 = y.z;
    const double m02 = z.x, m12 = z.y, m22 = z.z;
    const double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quat{static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz),
                static_cast<float>(qw)}
        .normalized();
}

// Some unit vector perpendicular to v (v must not be zero).
Vec3 any_perpendicular(Vec3 v) {
    const Vec3 other = std::abs(v.x) < 0.9f * v.length() ? Vec3::right() : Vec3::up();
    return normalize(cross(v, other));
}

// Degrees folded into [0, 360); the float conversion can round 359.99999... up to 360.
float wrap_degrees(double deg) {
    double d = std::fmod(deg, 360.0);
    if (d < 0.0) d += 360.0;
    const float f = static_cast<float>(d);
    return f >= 360.0f ? 0.0f : f;
}

}  // namespace

Quat Quat::angle_axis(float degrees, Vec3 axis) {
    const Vec3 a = normalize(axis);
    if (a == Vec3::zero()) return identity();
    const double half = degrees * kDegToRadD * 0.5;
    const float s = static_cast<float>(std::sin(half));
    return {a.x * s, a.y * s, a.z * s, static_cast<float>(std::cos(half))};
}

Quat Quat::euler(Vec3 degrees) {
    const double hx = degrees.x * kDegToRadD * 0.5;
    const double hy = degrees.y * kDegToRadD * 0.5;
    const double hz = degrees.z * kDegToRadD * 0.5;
    const double sx = std::sin(hx), cx = std::cos(hx);
    const double sy = std::sin(hy), cy = std::cos(hy);
    const double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz multiplied out, so z turns first and y last.
    const double x = cy * sx * cz + sy * cx * sz;
    const double y = sy * cx * cz - cy * sx * sz;
    const double z = cy * cx * sz - sy * sx * cz;
    const double w = cy * cx * cz + sy * sx * sz;
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
            static_cast<float>(w)};
}

Quat Quat::look_rotation(Vec3 forward, Vec3 up) {
    const Vec3 z = normalize(forward);
    if (z == Vec3::zero()) return identity();
    const Vec3 x = normalize(cross(up, z));
    // Looking along `up` leaves no side direction; the shortest turn from +z keeps the
    // frame stable (for up = +y, the x axis stays world x).
    if (x == Vec3::zero()) return from_to(Vec3::forward(), z);
    return from_basis(x, cross(z, x), z);
}

Quat Quat::from_to(Vec3 from, Vec3 to) {
    const Vec3 a = normalize(from);
    const Vec3 b = normalize(to);
    if (a == Vec3::zero() || b == Vec3::zero()) return identity();
    const float d = dot(a, b);
    if (d < -0.999999f) {
        const Vec3 axis = any_perpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    // Half-way quaternion: (a x b, 1 + a.b) normalised is the turn by the angle between.
    const Vec3 c = cross(a, b);
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = cross(u, v) * 2.0f;
    return v + t * w + cross(u, t);
}

Quat Quat::normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len <= kNormalizeEpsilon) return identity();
    return {x / len, y / len, z / len, w / len};
}

Vec3 Quat::euler_angles() const {
    // Worked in double on the normalised quaternion so that euler() of the result gives
    // back this rotation to float precision, even close to the +-90 degree pitch.
    double qx = x, qy = y, qz = z, qw = w;
    const double len = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (len <= kNormalizeEpsilon) return Vec3::zero();
    qx /= len;
    qy /= len;
    qz /= len;
    qw /= len;
    // Matrix entries of R = Ry * Rx * Rz that the angles can be read from.
    const double m12 = 2.0 * (qy * qz - qx * qw);  // -sin(ax)
    const double m10 = 2.0 * (qx * qy + qz * qw);  // cos(ax) sin(az)
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m02 = 2.0 * (qx * qz + qy * qw);  // cos(ax) sin(ay)
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double ax = std::asin(std::clamp(-m12, -1.0, 1.0));
    double ay, az;
    if (std::hypot(m10, m11) > 1e-12) {
        az = std::atan2(m10, m11);
        ay = std::atan2(m02, m22);
    } else {
        // Pitch of +-90: only ay -+ az is determined; put it all into ay.
        const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        const double m20 = 2.0 * (qx * qz - qy * qw);
        az = 0.0;
        ay = std::atan2(-m20, m00);
    }
    return {wrap_degrees(ax * kRadToDegD), wrap_degrees(ay * kRadToDegD),
            wrap_degrees(az * kRadToDegD)};
}

float dot(const Quat& a, const Quat& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

float angle_between(const Quat& a, const Quat& b) {
    // atan2 of the relative turn keeps small angles accurate where acos(dot) would not.
    const Quat r = a.inverse() * b;
    const double s = std::sqrt(double(r.x) * r.x + double(r.y) * r.y + double(r.z) * r.z);
    return static_cast<float>(2.0 * std::atan2(s, std::abs(double(r.w))) * kRadToDegD);
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    Quat e = b;
    float d = dot(a, b);
    if (d < 0.0f) {  // q and -q are the same turn; take the short way
        e = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        return Quat{a.x + (e.x - a.x) * t, a.y + (e.y - a.y) * t, a.z + (e.z - a.z) * t,
                    a.w + (e.w - a.w) * t}
            .normalized();
    }
    const float theta = std::acos(std::min(d, 1.0f));
    const float sin_theta = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / sin_theta;
    const float wb = std::sin(t * theta) / sin_theta;
    return Quat{wa * a.x + wb * e.x, wa * a.y + wb * e.y, wa * a.z + wb * e.z, wa * a.w + wb * e.w}
        .normalized();
}

}  // namespace eng
