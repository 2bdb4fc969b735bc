#pragma once
#include <LinearMath/btTransform.h>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

// Our vectors and quaternions use the same component formulas as Bullet's
// (rotation of v by q, cross product), so values pass through unchanged.
inline btVector3 ToBt(const Vec3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline btQuaternion ToBt(const Quat& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline btTransform ToBt(const Vec3& p, const Quat& q) {
    return btTransform(ToBt(q), ToBt(p));
}
inline Vec3 FromBt(const btVector3& v) {
    return Vec3(float(v.x()), float(v.y()), float(v.z()));
}
inline Quat FromBt(const btQuaternion& q) {
    return Quat(float(q.x()), float(q.y()), float(q.z()), float(q.w()));
}
