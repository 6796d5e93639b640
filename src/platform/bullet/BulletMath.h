/*
 * Converts vectors, rotations and poses between the platform's types and Bullet's, component by
 * component, with no change of axes or scale; quaternions go as x, y, z, w both ways.
 */
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/Quat.h"
#include "platform/Vec3.h"

namespace platform::bullet {

inline btVector3 ToBullet(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBullet(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBullet(const btQuaternion& q) {
    return Quat{q.x(), q.y(), q.z(), q.w()};
}
inline btTransform ToBullet(Vec3 position, Quat rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}

}  // namespace platform::bullet
