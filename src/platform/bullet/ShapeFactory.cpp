#include "platform/bullet/ShapeFactory.h"

#include <algorithm>

#include "platform/bullet/BulletMath.h"

namespace platform::bullet {
namespace {

// Bullet's usual margin (units), and the largest share of the thinnest half size a margin
// may take. Bullet's own choice for a thin shape is a tenth of that half: a pile of slices
// 0.3 thick then sinks past the margins at almost every contact, and each such contact costs
// a full penetration search instead of the cheap closest-point one.
constexpr btScalar kMargin = 0.04f;
constexpr btScalar kMarginShare = 0.3f;

// The outer surface stays the size asked for: both shapes shrink their core by the margin.
template <class Shape>
std::unique_ptr<btCollisionShape> WithMargin(std::unique_ptr<Shape> shape, const btVector3& half) {
    const btScalar thinnest = std::min({half.x(), half.y(), half.z()});
    shape->setMargin(std::min(kMargin, kMarginShare * thinnest));
    return shape;
}

}  // namespace

std::unique_ptr<btCollisionShape> BuildShape(const ColliderGeometry& geometry) {
    const btVector3 half = ToBullet(geometry.halfExtents);
    switch (geometry.shape) {
        case ColliderShape::Box:
            return WithMargin(std::make_unique<btBoxShape>(half), half);
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(half.x());
        case ColliderShape::Capsule:
            // Bullet measures a capsule between the centres of its caps.
            return std::make_unique<btCapsuleShape>(half.x(), 2.0f * (half.y() - half.x()));
        case ColliderShape::Cylinder:
            return WithMargin(std::make_unique<btCylinderShape>(half), half);
    }
    return std::make_unique<btBoxShape>(half);
}

}  // namespace platform::bullet
