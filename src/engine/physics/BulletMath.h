/*
 * Copies vectors and quaternions component by component in both directions, in the same order,
 * with no axis flip or change of unit.
 */
#pragma once

// Conversions between engine and Bullet types; for the physics .cpp files only.

#include <btBulletDynamicsCommon.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace eng {

inline btVector3 to_bt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline btQuaternion to_bt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 from_bt(const btVector3& v) {
    // Bullet's scalar is double in a double-precision build, and brace initialisation would reject
    // the narrowing without these casts.
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quat from_bt(const btQuaternion& q) {
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}
inline btTransform to_bt(Vec3 position, const Quat& rotation) {
    return btTransform(to_bt(rotation), to_bt(position));
}

}  // namespace eng
