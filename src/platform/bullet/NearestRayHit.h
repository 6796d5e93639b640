#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "platform/Vec3.h"

namespace platform {
class Collider;
}  // namespace platform

namespace platform::bullet {

// Keeps the nearest hit of a ray on a collider of the wanted layers, skipping triggers unless
// asked and any collider the ray starts inside (Bullet's answer there depends on the shape).
class NearestRayHit : public btCollisionWorld::RayResultCallback {
public:
    NearestRayHit(Vec3 origin, uint32_t layerMask, bool hitTriggers)
        : origin_(origin), layerMask_(layerMask), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override;

    Collider* HitCollider() const { return collider_; }
    // Unit, world axes.
    Vec3 HitNormal() const { return normal_; }

private:
    Vec3 origin_;
    uint32_t layerMask_;
    bool hitTriggers_;
    Collider* collider_ = nullptr;
    Vec3 normal_;
};

}  // namespace platform::bullet
