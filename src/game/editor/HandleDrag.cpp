/*
 * Turns a knob's dragged position into new Bezier handles, which are offsets from the vertex
 * point. Both drags reject a non-finite target before writing anything and end by rounding the
 * handles. Only the free drag turns the opposite handle and updates the bank.
 */
#include "game/editor/HandleDrag.h"

#include <algorithm>
#include <cmath>

namespace game::handle_drag {

using eng::Vec3;

namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec3& pick(RailVertex& v, Handle which) {
    return which == Handle::Forward ? v.bezier_f : v.bezier_r;
}
Vec3& other(RailVertex& v, Handle which) {
    return which == Handle::Forward ? v.bezier_r : v.bezier_f;
}

float knob_length(float distance, float min_length) {
    return std::max(distance - kKnobBeyondTip + min_length, min_length);
}

}  // namespace

Vec3 knob(Vec3 point, Vec3 handle) {
    return point + eng::normalize(handle) * (handle.length() + kKnobBeyondTip);
}

bool drag_free(RailVertex& v, Handle which, Vec3 target, float min_length) {
    if (!finite(target)) return false;
    Vec3& h = pick(v, which);
    Vec3& o = other(v, which);
    const Vec3 to = target - v.point;
    const float m = to.length();
    // A zero offset has no direction and cannot be divided by its length.
    const Vec3 dir = m > 0.0f ? to / m : eng::normalize(h);
    h = dir * knob_length(m, min_length);
    // The opposite handle is rescaled from the new one: h = (0, 0, 4) with an old o of length 2
    // gives o = (0, 0, -2).
    if (const float len = h.length(); len > 0.0f) o = h * (-o.length() / len);
    v.roundBezier();
    v.bankUpdate();
    return true;
}

bool drag_length_only(RailVertex& v, Handle which, Vec3 target, float min_length) {
    if (!finite(target)) return false;
    Vec3& h = pick(v, which);
    const Vec3 o = other(v, which);
    const Vec3 to = target - v.point;
    // A negative dot product means the target lies across the vertex from the current handle.
    const float len = eng::dot(to, h) < 0.0f ? min_length : knob_length(to.length(), min_length);
    // Without an opposite handle there is no direction to keep but the handle's own.
    const Vec3 dir = o.length() > 0.0f ? o / -o.length() : eng::normalize(h);
    h = dir * len;
    v.roundBezier();
    return true;
}

}  // namespace game::handle_drag
