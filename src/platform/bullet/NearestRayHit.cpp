/*
 * Filters a Bullet ray test in two stages: whole objects by shape and trigger flag, then single
 * hits by layer and by whether the collider contains the ray's origin. An accepted hit replaces
 * the one kept before.
 */
#include "platform/bullet/NearestRayHit.h"

#include "platform/Collider.h"
#include "platform/SceneObject.h"
#include "platform/bullet/BulletMath.h"
#include "platform/bullet/PhysicsObject.h"

namespace platform::bullet {
namespace {

const PhysicsObject& Owner(const btCollisionObject& object) {
    return *static_cast<const PhysicsObject*>(object.getUserPointer());
}

// A layer outside 0 to 31 gives no bit and so matches no mask; shifting by such a number would be
// undefined.
uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << static_cast<uint32_t>(layer) : 0u;
}

}  // namespace

bool NearestRayHit::needsCollision(btBroadphaseProxy* proxy) const {
    const PhysicsObject& owner =
        Owner(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return owner.HasShape() && (hitTriggers_ || !owner.IsTrigger());
}

btScalar NearestRayHit::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                        bool normalInWorldSpace) {
    // A compound reports which child was hit; a lone shape reports nothing.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const PhysicsObject::Member* member = Owner(*result.m_collisionObject).MemberForChild(child);
    // A rejected hit returns the fraction unchanged, so one refused at 0.3 does not hide another
    // at 0.6.
    if (!member || !member->collider) {
        return m_closestHitFraction;
    }
    Collider& collider = *member->collider;
    if (!(LayerBit(collider.Object().Layer()) & layerMask_) || collider.Contains(origin_)) {
        return m_closestHitFraction;
    }
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    collider_ = &collider;
    // A normal in the object's own axes is only rotated, since a direction has no position.
    const btVector3 normal =
        normalInWorldSpace
            ? result.m_hitNormalLocal
            : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    normal_ = FromBullet(normal).Normalized();
    return result.m_hitFraction;
}

}  // namespace platform::bullet
