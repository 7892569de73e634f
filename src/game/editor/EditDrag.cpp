#include "game/editor/EditDrag.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

using eng::Vec3;

Vec3& handle_of(RailVertex& v, HandleSide side) {
    return side == HandleSide::Forward ? v.bezier_f : v.bezier_r;
}

Vec3& other_handle_of(RailVertex& v, HandleSide side) {
    return side == HandleSide::Forward ? v.bezier_r : v.bezier_f;
}

// Handle length for a knob `reach` away from its vertex: the knob stands a gap beyond the
// tip, and a handle never gets shorter than the minimum.
float length_for_reach(float reach, float min_length) {
    return std::max(reach - kHandleKnobGap + min_length, min_length);
}

}  // namespace

bool drag_free_handle(RailVertex& v, HandleSide side, Vec3 knob, float min_length) {
    const Vec3 reach = knob - v.point;
    const float m = reach.length();
    // On the vertex the knob says nothing about where the handle should point.
    if (!eng::is_finite(reach) || !(m > eng::kNormalizeEpsilon)) return false;

    Vec3& h = handle_of(v, side);
    Vec3& o = other_handle_of(v, side);
    h = reach * (length_for_reach(m, min_length) / m);
    o = h * (-o.length() / h.length());
    v.roundBezier();
    v.bankUpdate();
    return true;
}

bool drag_length_handle(RailVertex& v, HandleSide side, Vec3 knob, float min_length) {
    const Vec3 reach = knob - v.point;
    if (!eng::is_finite(reach)) return false;

    Vec3& h = handle_of(v, side);
    const Vec3& o = other_handle_of(v, side);
    Vec3 dir = eng::normalize(-o);
    if (dir == Vec3::zero()) dir = eng::normalize(h);
    if (dir == Vec3::zero()) return false;

    const float length =
        eng::dot(reach, h) < 0.0f ? min_length : length_for_reach(reach.length(), min_length);
    h = dir * length;
    v.roundBezier();
    return true;
}

Vec3 elevator_drag_target(Vec3 start, Vec3 diff) {
    const Vec3 t = start + diff;
    return {t.x, start.y, t.z};
}

float angle360(Vec3 from, Vec3 to, Vec3 right) {
    const float a = eng::angle(from, to);
    return eng::angle(right, to) > 90.0f ? 360.0f - a : a;
}

float snap_elevator_degree(float degrees) {
    // nearbyint rounds exact halves to the even step under the default rounding mode.
    return 15.0f * std::nearbyint(degrees / 15.0f);
}

float elevator_turn_degree(Vec3 marker, Vec3 knob, float current) {
    const Vec3 v{knob.x - marker.x, 0.0f, knob.z - marker.z};
    if (!eng::is_finite(v) || !(v.length() > eng::kNormalizeEpsilon)) return current;
    // Direction 0 points along +x, and a positive turn about y takes +x towards -z.
    return snap_elevator_degree(angle360({1, 0, 0}, v, {0, 0, -1}));
}

}  // namespace game
