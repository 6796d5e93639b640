#include "platform/bullet/CoarseDiscAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>

namespace platform::bullet {
namespace {

// Half the side of the square with the area of a disc of radius 1: the square root of pi, over 2.
constexpr btScalar kHalfSquarePerRadius = 0.88622693f;

// A box's half extents as they are; a cylinder's (upright along y, as the shape factory builds
// them) as those of the square prism of its height and area. Both shapes keep their extents
// less the margin and add it back as here, where it is read once instead of by three virtual
// calls.
btVector3 HalfSquareOf(const btCollisionShape& shape) {
    const auto& convex = static_cast<const btConvexInternalShape&>(shape);
    const btScalar margin = convex.btConvexInternalShape::getMargin();
    const btVector3 half = convex.getImplicitShapeDimensions() + btVector3(margin, margin, margin);
    if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        return half;
    }
    const btScalar side = half.x() * kHalfSquarePerRadius;
    return btVector3(side, half.y(), side);
}

// Farther apart than this along a face's normal, two boxes surely do not touch, whatever the
// rounding of Bullet's own test (units; far above a float's error at the game's distances).
constexpr btScalar kClearGap = 1.0e-3f;

// Whether the boxes are clear of each other along one of their six face normals. Bullet's test
// finds no contact for boxes apart along any of its fifteen axes, and the face normals are the
// ones that part two flat slices in a heap: three quarters of the pairs there touch nothing, and
// this answers them for a tenth of the full test's work.
bool ApartAlongFaces(const btTransform& a, const btVector3& halfA, const btTransform& b,
                     const btVector3& halfB) {
    const btMatrix3x3 r = a.getBasis().transposeTimes(b.getBasis());
    const btVector3 between = b.getOrigin() - a.getOrigin();
    const btVector3 inA = between * a.getBasis();
    const btVector3 inB = between * b.getBasis();
    for (int i = 0; i < 3; ++i) {
        const btScalar reachB = halfB.x() * btFabs(r[i].x()) + halfB.y() * btFabs(r[i].y()) +
                                halfB.z() * btFabs(r[i].z());
        if (btFabs(inA[i]) - (halfA[i] + reachB) > kClearGap) {
            return true;
        }
        const btScalar reachA =
            halfA.x() * btFabs(r[0][i]) + halfA.y() * btFabs(r[1][i]) + halfA.z() * btFabs(r[2][i]);
        if (btFabs(inB[i]) - (halfB[i] + reachA) > kClearGap) {
            return true;
        }
    }
    return false;
}

}  // namespace

void CoarseDiscAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                           const btCollisionObjectWrapper* body1Wrap,
                                           const btDispatcherInfo&, btManifoldResult* resultOut) {
    ManifoldFor(*body0Wrap, *body1Wrap, *resultOut);
    const btTransform& transform0 = body0Wrap->getWorldTransform();
    const btTransform& transform1 = body1Wrap->getWorldTransform();
    const btVector3 half0 = HalfSquareOf(*body0Wrap->getCollisionShape());
    const btVector3 half1 = HalfSquareOf(*body1Wrap->getCollisionShape());
    if (!ApartAlongFaces(transform0, half0, transform1, half1)) {
        const btBoxShape square0(half0);
        const btBoxShape square1(half1);
        btDiscreteCollisionDetectorInterface::ClosestPointInput input;
        input.m_transformA = transform0;
        input.m_transformB = transform1;
        btBoxBoxDetector detector(&square0, &square1);
        detector.getClosestPoints(input, *resultOut, nullptr);
    }
    if (OwnsManifold()) {
        resultOut->refreshContactPoints();
    }
}

}  // namespace platform::bullet
