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

// How far `shape` reaches from its centre along `direction` (a unit vector in the shape's own
// frame), margin included, for the shapes that say so cheaply; negative for any other.
btScalar ReachAlong(const btConvexShape& shape, const btVector3& direction) {
    switch (shape.getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            return half.dot(direction.absolute());
        }
        case CYLINDER_SHAPE_PROXYTYPE: {
            // Upright along y, as the shape factory builds them.
            const btVector3 half =
                static_cast<const btCylinderShape&>(shape).getHalfExtentsWithMargin();
            const btScalar across =
                btSqrt(direction.x() * direction.x() + direction.z() * direction.z());
            return half.x() * across + half.y() * btFabs(direction.y());
        }
        case SPHERE_SHAPE_PROXYTYPE:
            return static_cast<const btSphereShape&>(shape).getRadius();
        default:
            return -1.0f;
    }
}

enum class Meeting { Apart, Overlapping, Unsure };

// How `shape` at `pose` and the box `box` at `boxPose` meet, told from the shape's reach along
// the box's three axes alone: apart by more than `gap` along one of them; or overlapping, where
// along two of them the shape lies within the box and along the third it crosses into it;
// unsure otherwise (near an edge or a corner), for the distance test to settle. A slice lying
// across the line between two multiplier zones, or clear of one, is told here.
Meeting MeetBox(const btBoxShape& box, const btTransform& boxPose, const btConvexShape& shape,
                const btTransform& pose, btScalar gap) {
    // Clear of the rounding of the distance test on either side of each decision.
    constexpr btScalar kSure = 1e-3f;
    const btVector3 half = box.getHalfExtentsWithMargin();
    const btVector3 centre = boxPose.invXform(pose.getOrigin());
    // The box's axes in the shape's frame.
    const btMatrix3x3 axes = pose.getBasis().transposeTimes(boxPose.getBasis());
    int inside = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar reach = ReachAlong(shape, axes.getColumn(i));
        if (reach < 0.0f) {
            return Meeting::Unsure;
        }
        const btScalar offset = btFabs(centre[i]);
        if (offset - reach - half[i] > gap + kSure) {
            return Meeting::Apart;
        }
        if (offset + reach < half[i] - kSure) {
            ++inside;
        } else if (offset - reach > half[i] - kSure) {
            return Meeting::Unsure;
        }
    }
    return inside >= 2 ? Meeting::Overlapping : Meeting::Unsure;
}

// How the pair meets, where one of the two is a box; unsure for any other pair.
Meeting MeetCheaply(const btConvexShape& shape0, const btTransform& pose0,
                    const btConvexShape& shape1, const btTransform& pose1, btScalar gap) {
    if (shape0.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        return MeetBox(static_cast<const btBoxShape&>(shape0), pose0, shape1, pose1, gap);
    }
    if (shape1.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        return MeetBox(static_cast<const btBoxShape&>(shape1), pose1, shape0, pose0, gap);
    }
    return Meeting::Unsure;
}

// The overlap's one point, straight into the emptied manifold, placed and labelled as Bullet's
// result would place it. No solver reads a trigger's contacts, only the contact events, so the
// friction, restitution and matching with older points that Bullet works out for a contact
// (most of the pair's work for a slice lying in a zone) are left out.
void AddOverlapPoint(btPersistentManifold& manifold, const btManifoldResult& result,
                     const btVector3& normalOnB, const btVector3& onB, btScalar depth) {
    if (depth > manifold.getContactBreakingThreshold()) {
        return;
    }
    // The result's bodies may be the manifold's the other way round.
    const bool swapped = manifold.getBody0() != result.getBody0Wrap()->getCollisionObject();
    const btCollisionObjectWrapper& wrap0 =
        *(swapped ? result.getBody1Wrap() : result.getBody0Wrap());
    const btCollisionObjectWrapper& wrap1 =
        *(swapped ? result.getBody0Wrap() : result.getBody1Wrap());
    const btVector3 onA = onB + normalOnB * depth;
    btManifoldPoint point(wrap0.getCollisionObject()->getWorldTransform().invXform(onA),
                          wrap1.getCollisionObject()->getWorldTransform().invXform(onB), normalOnB,
                          depth);
    point.m_positionWorldOnA = onA;
    point.m_positionWorldOnB = onB;
    // Which parts of two compounds meet, as the compound's walk labels its parts.
    point.m_partId0 = wrap0.m_partId;
    point.m_index0 = wrap0.m_index;
    point.m_partId1 = wrap1.m_partId;
    point.m_index1 = wrap1.m_index;
    manifold.addManifoldPoint(point);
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
    const Meeting meeting = deepInside ? Meeting::Overlapping
                                       : MeetCheaply(*shape0, pose0, *shape1, pose1,
                                                     manifold.getContactBreakingThreshold());
    if (meeting == Meeting::Apart) {
        return;
    }
    // The distance test fails where the shapes overlap, and the answer is the one below.
    if (meeting == Meeting::Unsure &&
        btGjkEpaSolver2::Distance(shape0, pose0, shape1, pose1, guess, found)) {
        // Apart by the distance between the shapes' cores, less their margins. Bullet's
        // normal points from body 1 towards body 0.
        const btVector3 apart = found.witnesses[0] - found.witnesses[1];
        const btScalar length = apart.length();
        const btVector3 normal =
            length > SIMD_EPSILON ? apart / length : btVector3(0.0f, 1.0f, 0.0f);
        const btScalar gap = length - shape0->getMargin() - shape1->getMargin();
        AddOverlapPoint(manifold, *resultOut, normal, found.witnesses[1], gap);
    } else {
        const btScalar length = guess.length();
        const btVector3 normal =
            length > SIMD_EPSILON ? -guess / length : btVector3(0.0f, 1.0f, 0.0f);
        AddOverlapPoint(manifold, *resultOut, normal, pose1.getOrigin(),
                        -manifold.getContactBreakingThreshold());
    }
}

}  // namespace platform::bullet
