/*
 * Maps a collider's shape and half extents to a newly allocated Bullet shape owned by the caller;
 * a value outside the four cases becomes a box.
 */
#include "platform/bullet/ShapeFactory.h"

#include "platform/bullet/BulletMath.h"

namespace platform::bullet {

std::unique_ptr<btCollisionShape> BuildShape(const ColliderGeometry& geometry) {
    const btVector3 half = ToBullet(geometry.halfExtents);
    switch (geometry.shape) {
        case ColliderShape::Box:
            return std::make_unique<btBoxShape>(half);
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(half.x());
        // Half extents of 0.5 across and 1 up give radius 0.5 and centres 1 apart, 2 tall overall.
        case ColliderShape::Capsule:
            // Bullet measures a capsule between the centres of its caps.
            return std::make_unique<btCapsuleShape>(half.x(), 2.0f * (half.y() - half.x()));
        case ColliderShape::Cylinder:
            return std::make_unique<btCylinderShape>(half);
    }
    return std::make_unique<btBoxShape>(half);
}

}  // namespace platform::bullet
