#pragma once

#include "engine/math/Vec3.h"

namespace game {

// Cubic Bezier segment of a rail. The handles are offsets: p1 from p0, p2 from p3, the way
// rail points store them. The polynomial coefficients are cached and recomputed only when
// one of the four points has moved, because a sweep asks for 30 samples of one curve.
class Bezier {
  public:
    eng::Vec3 p0;
    eng::Vec3 p1;
    eng::Vec3 p2;
    eng::Vec3 p3;

    Bezier(eng::Vec3 v0, eng::Vec3 v1, eng::Vec3 v2, eng::Vec3 v3)
        : p0(v0), p1(v1), p2(v2), p3(v3) {}

    // The curve point at t: p0 at 0, p3 at 1.
    eng::Vec3 GetPointAtTime(float t);

  private:
    void CheckConstant();
    void SetConstant();

    // The points the coefficients were computed from; zero until the first evaluation.
    eng::Vec3 b0;
    eng::Vec3 b1;
    eng::Vec3 b2;
    eng::Vec3 b3;
    float Ax = 0.0f, Ay = 0.0f, Az = 0.0f;
    float Bx = 0.0f, By = 0.0f, Bz = 0.0f;
    float Cx = 0.0f, Cy = 0.0f, Cz = 0.0f;
};

}  // namespace game
