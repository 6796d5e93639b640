#include "platform/bullet/CoarseDiscAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

namespace platform::bullet {
namespace {

// Half the side of the square with the area of a disc of radius 1: the square root of pi, over 2.
constexpr btScalar kHalfSquarePerRadius = 0.88622693f;

// A box as it is; a cylinder (upright along y, as the shape factory builds them) as the square
// prism of its height and area.
btBoxShape SquareOf(const btCollisionShape& shape) {
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        return btBoxShape(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin());
    }
    const btVector3 half = static_cast<const btCylinderShape&>(shape).getHalfExtentsWithMargin();
    const btScalar side = half.x() * kHalfSquarePerRadius;
    return btBoxShape(btVector3(side, half.y(), side));
}

}  // namespace

void CoarseDiscAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                           const btCollisionObjectWrapper* body1Wrap,
                                           const btDispatcherInfo&, btManifoldResult* resultOut) {
    ManifoldFor(*body0Wrap, *body1Wrap, *resultOut);
    const btBoxShape square0 = SquareOf(*body0Wrap->getCollisionShape());
    const btBoxShape square1 = SquareOf(*body1Wrap->getCollisionShape());
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = body0Wrap->getWorldTransform();
    input.m_transformB = body1Wrap->getWorldTransform();
    btBoxBoxDetector detector(&square0, &square1);
    detector.getClosestPoints(input, *resultOut, nullptr);
    if (OwnsManifold()) {
        resultOut->refreshContactPoints();
    }
}

}  // namespace platform::bullet
