/*
 * Turns a finger drag into a new camera position or rotation. Each result comes from the pose at
 * touch-down and the whole movement since, not from the previous result, so rounding does not pile
 * up and dragging back returns to the rounded start.
 */
#include "game/editor/CourseCameraDrag.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Rounding.h"

namespace game {

namespace {

using eng::Vec3;

constexpr float kSlidePerDegree = 0.1f;  // world units per degree of finger movement

Vec3 round4(Vec3 v) {
    return {eng::round4(v.x), eng::round4(v.y), eng::round4(v.z)};
}

float finite_or_zero(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

// Yaw in [0, 360), also after rounding (359.99996 rounds to 360, which is 0 again).
float wrap_yaw(float y) {
    // Adding four turns lifts small negative angles above zero first: -30 becomes 1410, then 330.
    y = std::fmod(y + 1440.0f, 360.0f);
    if (y < 0.0f) y += 360.0f;
    y = eng::round4(y);
    return y >= 360.0f ? y - 360.0f : y;
}

}  // namespace

Vec3 course_camera_slide_height(Vec3 start, const eng::Quat& rotation, float sx, float sy) {
    return round4(start + rotation * Vec3{sx * kSlidePerDegree, sy * kSlidePerDegree, 0.0f});
}

Vec3 course_camera_slide_forward(Vec3 start, const eng::Quat& rotation, float sx, float sy) {
    return round4(start + rotation * Vec3{sx * kSlidePerDegree, 0.0f, sy * kSlidePerDegree});
}

Vec3 course_camera_turn(Vec3 start_rot, float sx, float sy) {
    // A start of 70 with sy at -30 gives 100, which is held at 80.
    const float pitch = std::clamp(finite_or_zero(start_rot.x) - sy, -kCourseCameraPitchLimit,
                                   kCourseCameraPitchLimit);
    const float yaw = wrap_yaw(finite_or_zero(start_rot.y) + sx);
    return {eng::round4(pitch), yaw, eng::round4(finite_or_zero(start_rot.z))};
}

}  // namespace game
