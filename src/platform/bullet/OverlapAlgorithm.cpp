#include "platform/bullet/OverlapAlgorithm.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace platform::bullet {
namespace {

// Whether `point` lies inside `shape` at `pose`, for a box; false for any other shape. A shape
// whose centre is inside a box overlaps it: the answer the distance test gives, found without
// it. A slice lying in a multiplier zone spends most of its steps there.
bool CentreInsideBox(const btConvexShape& shape, const btTransform& pose, const btVector3& point) {
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) {
        return false;
    }
    const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    const btVector3 local = pose.invXform(point);
    return btFabs(local.x()) < half.x() && btFabs(local.y()) < half.y() &&
           btFabs(local.z()) < half.z();
}

}  // namespace

void OverlapAlgorithm::processCollision(const btCollisionObjectWrapper* body0Wrap,
                                        const btCollisionObjectWrapper* body1Wrap,
                                        const btDispatcherInfo&, btManifoldResult* resultOut) {
    btPersistentManifold& manifold = ManifoldFor(*body0Wrap, *body1Wrap, *resultOut);
    // An overlap has no history to keep: each step answers afresh.
    manifold.clearManifold();
    const auto* shape0 = static_cast<const btConvexShape*>(body0Wrap->getCollisionShape());
    const auto* shape1 = static_cast<const btConvexShape*>(body1Wrap->getCollisionShape());
    const btTransform& pose0 = body0Wrap->getWorldTransform();
    const btTransform& pose1 = body1Wrap->getWorldTransform();
    btGjkEpaSolver2::sResults found;
    const btVector3 guess = pose1.getOrigin() - pose0.getOrigin();
    const bool deepInside = CentreInsideBox(*shape0, pose0, pose1.getOrigin()) ||
                            CentreInsideBox(*shape1, pose1, pose0.getOrigin());
    if (!deepInside && btGjkEpaSolver2::Distance(shape0, pose0, shape1, pose1, guess, found)) {
        // Apart by the distance between the shapes' cores, less their margins. Bullet's
        // normal points from body 1 towards body 0.
        const btVector3 apart = found.witnesses[0] - found.witnesses[1];
        const btScalar length = apart.length();
        const btVector3 normal =
            length > SIMD_EPSILON ? apart / length : btVector3(0.0f, 1.0f, 0.0f);
        const btScalar gap = length - shape0->getMargin() - shape1->getMargin();
        resultOut->addContactPoint(normal, found.witnesses[1], gap);
    } else {
        const btScalar length = guess.length();
        const btVector3 normal =
            length > SIMD_EPSILON ? -guess / length : btVector3(0.0f, 1.0f, 0.0f);
        resultOut->addContactPoint(normal, pose1.getOrigin(),
                                   -manifold.getContactBreakingThreshold());
    }
}

}  // namespace platform::bullet
