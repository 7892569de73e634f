/*
 * Evaluates a cubic curve from cached polynomial coefficients, refreshed on demand before each
 * sample.
 */
#include "game/construct/Bezier.h"

namespace game {

using eng::Vec3;

Vec3 Bezier::GetPointAtTime(float t) {
    CheckConstant();
    const float t2 = t * t;
    const float t3 = t2 * t;
    return {p0.x + Ax * t3 + Bx * t2 + Cx * t, p0.y + Ay * t3 + By * t2 + Cy * t,
            p0.z + Az * t3 + Bz * t2 + Cz * t};
}

void Bezier::CheckConstant() {
    // Before the first evaluation, all-zero points match the zero copies, and the zero
    // coefficients are already right for them.
    if (eng::approx_equal(p0, b0) && eng::approx_equal(p1, b1) && eng::approx_equal(p2, b2) &&
        eng::approx_equal(p3, b3)) {
        return;
    }
    SetConstant();
    b0 = p0;
    b1 = p1;
    b2 = p2;
    b3 = p3;
}

void Bezier::SetConstant() {
    // The offsets become absolute control points. On one axis, p0=0, p1=1, p2=-1, p3=3 give q1=1,
    // q2=2, so C=3, B=0, A=0 and the curve is 3t.
    const Vec3 q1 = p0 + p1;
    const Vec3 q2 = p3 + p2;
    Cx = 3.0f * (q1.x - p0.x);
    Bx = 3.0f * (q2.x - q1.x) - Cx;
    Ax = p3.x - p0.x - Cx - Bx;
    Cy = 3.0f * (q1.y - p0.y);
    By = 3.0f * (q2.y - q1.y) - Cy;
    Ay = p3.y - p0.y - Cy - By;
    Cz = 3.0f * (q1.z - p0.z);
    Bz = 3.0f * (q2.z - q1.z) - Cz;
    Az = p3.z - p0.z - Cz - Bz;
}

}  // namespace game
