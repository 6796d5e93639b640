/*
 * Finds where fast bodies first hit something solid in this step and turns those hits into
 * predictive contacts. Create gives each fast body a path and writes the path's index on the body,
 * so that one walk over the broadphase pairs can tell which sides to sweep. Sweep narrows a path's
 * hit to the nearest one found so far, and AddContact runs only after the whole walk, when that
 * hit is final. The indices refer to paths_, which is refilled on each call, so they are taken off
 * the bodies before Create returns.
 */
#include "platform/bullet/PathContacts.h"

#include <LinearMath/btAabbUtil2.h>

#include "platform/bullet/SphereCast.h"

namespace platform::bullet {
namespace {

// Marks a body with its path for the pass over the pairs; Bullet leaves this index to us.
constexpr int kNoPath = -1;

// Bullet starts this index at -1, so a body that was never marked reads as kNoPath.
int PathIndex(const btBroadphaseProxy& proxy) {
    return static_cast<const btCollisionObject*>(proxy.m_clientObject)->getUserIndex3();
}

}  // namespace

// The body must already be in the world, since its broadphase proxy supplies the group and mask
// that needsCollision checks later.
PathContacts::FirstHit::FirstHit(const btCollisionObject& body, const btVector3& from,
                                 const btVector3& to, btScalar allowed)
    : ClosestConvexResultCallback(from, to), me(&body), allowedPenetration(allowed) {
    const btBroadphaseProxy& proxy = *body.getBroadphaseHandle();
    m_collisionFilterGroup = proxy.m_collisionFilterGroup;
    m_collisionFilterMask = proxy.m_collisionFilterMask;
    m_hitNormalWorld.setZero();
    m_hitPointWorld.setZero();
}

btScalar PathContacts::FirstHit::addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                                 bool normalInWorldSpace) {
    if (result.m_hitCollisionObject == me || !result.m_hitCollisionObject->hasContactResponse()) {
        return 1.0f;
    }
    // Moving away from a surface, or along it, is no reason to stop.
    if (result.m_hitNormalLocal.dot(m_convexToWorld - m_convexFromWorld) >= -allowedPenetration) {
        return 1.0f;
    }
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
}

void PathContacts::Create(btCollisionWorld& world, const btAlignedObjectArray<btRigidBody*>& bodies,
                          btAlignedObjectArray<btPersistentManifold*>& made) {
    const btScalar allowed = world.getDispatchInfo().m_allowedCcdPenetration;
    paths_.clear();
    if (!world.getDispatchInfo().m_useContinuous) {
        return;
    }
    for (int i = 0; i < bodies.size(); ++i) {
        btRigidBody& body = *bodies[i];
        body.setHitFraction(1.0f);
        if (!body.isActive() || body.isStaticOrKinematicObject() ||
            !body.getCollisionShape()->isConvex() || body.getCcdSquareMotionThreshold() == 0.0f) {
            continue;
        }
        // Where the step will carry the body unless something stops it, as Bullet predicted
        // before finding the pairs; the sphere keeps its turn: only the path of its centre
        // matters.
        const btTransform to(body.getWorldTransform().getBasis(),
                             body.getInterpolationWorldTransform().getOrigin());
        const btVector3& from = body.getWorldTransform().getOrigin();
        // PhysicsObject sets the threshold to the thinnest half extent. For half extents of 0.5,
        // 0.1 and 0.5 it is 0.1: a move of 0.05 is left to the discrete contacts, while a move of
        // 0.3 is swept with a sphere of radius 0.09.
        if ((to.getOrigin() - from).length2() <= body.getCcdSquareMotionThreshold()) {
            continue;
        }
        // Taken before push_back, the size is the index the new path will get. An index also stays
        // good when the vector grows and moves its elements, which a pointer would not.
        body.setUserIndex3(static_cast<int>(paths_.size()));
        paths_.push_back(
            {&body, body.getWorldTransform(), to, FirstHit(body, from, to.getOrigin(), allowed)});
    }
    if (paths_.empty()) {
        return;
    }

    btBroadphasePairArray& pairs = world.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphaseProxy& a = *pairs[i].m_pProxy0;
        btBroadphaseProxy& b = *pairs[i].m_pProxy1;
        const int pathA = PathIndex(a);
        const int pathB = PathIndex(b);
        // When both sides are fast, each is swept on its own against the other's pose at the start
        // of the step.
        if (pathA != kNoPath) {
            Sweep(world, paths_[static_cast<std::size_t>(pathA)], b);
        }
        if (pathB != kNoPath) {
            Sweep(world, paths_[static_cast<std::size_t>(pathB)], a);
        }
    }

    btDispatcher& dispatcher = *world.getDispatcher();
    for (const Path& path : paths_) {
        // Each marked body is cleared, hit or not; a mark left behind would index the wrong path,
        // or none, in a later step.
        path.body->setUserIndex3(kNoPath);
        if (path.hit.hasHit() && path.hit.m_closestHitFraction < 1.0f) {
            AddContact(dispatcher, path, made);
        }
    }
}

void PathContacts::Sweep(btCollisionWorld& world, Path& path, btBroadphaseProxy& other) const {
    // A hit at fraction 0 cannot be beaten, so the remaining pairs of that body cost nothing more.
    if (path.hit.m_closestHitFraction == 0.0f || !path.hit.needsCollision(&other)) {
        return;
    }
    btBroadphaseProxy& mine = *path.body->getBroadphaseHandle();
    // The pair filter decides what a fast body is swept against.
    if (!world.getPairCache()->needsBroadphaseCollision(&other, &mine)) {
        return;
    }
    auto* obstacle = static_cast<btCollisionObject*>(other.m_clientObject);
    btDispatcher& dispatcher = *world.getDispatcher();
    if (!dispatcher.needsCollision(path.body, obstacle) ||
        !dispatcher.needsResponse(path.body, obstacle)) {
        return;
    }
    const btScalar radius = path.body->getCcdSweptSphereRadius();
    const btVector3 reach(radius, radius, radius);
    btScalar along = 1.0f;
    btVector3 normal;
    // Growing the box by the radius lets a ray stand in for the sphere. With a radius of 0.09, a
    // box starting at x = 2 is met from 1.91, so a centre that stops at 1.95 is still tested. The
    // test may let a near miss at a corner through, which the cast then settles.
    if (!btRayAabb(path.from.getOrigin(), path.to.getOrigin(), other.m_aabbMin - reach,
                   other.m_aabbMax + reach, along, normal)) {
        return;
    }
    SphereCastHit hit;
    switch (CastSphere(radius, path.from.getOrigin(), path.to.getOrigin(),
                       *obstacle->getCollisionShape(), obstacle->getWorldTransform(), hit)) {
        case SphereCast::Hit:
            // The base callback stores whatever hit it is given without comparing, so a farther
            // one must be kept out here.
            if (hit.fraction < path.hit.m_closestHitFraction) {
                const btVector3 centre =
                    path.from.getOrigin().lerp(path.to.getOrigin(), hit.fraction);
                btCollisionWorld::LocalConvexResult result(
                    obstacle, nullptr, hit.normal, centre - hit.normal * radius, hit.fraction);
                path.hit.addSingleResult(result, true);
            }
            return;
        case SphereCast::Miss:
            return;
        case SphereCast::OtherShape:
            break;
    }
    // Shapes CastSphere does not handle go through Bullet's general convex cast, which reports to
    // path.hit only what is nearer than its current fraction.
    const btSphereShape sphere(radius);
    // The cast itself allows no penetration, as in Bullet's sweep; the allowance only
    // decides which hits count (FirstHit).
    btCollisionWorld::objectQuerySingle(&sphere, path.from, path.to, obstacle,
                                        obstacle->getCollisionShape(),
                                        obstacle->getWorldTransform(), path.hit, 0.0f);
}

void PathContacts::AddContact(btDispatcher& dispatcher, const Path& path,
                              btAlignedObjectArray<btPersistentManifold*>& made) const {
    const btTransform& start = path.from;
    const btVector3 travel =
        (path.to.getOrigin() - start.getOrigin()) * path.hit.m_closestHitFraction;
    // The gap the body may still close along the normal. A path of 2 straight down that hits a
    // floor at fraction 0.25 has a travel of 0.5 and a distance of 0.5; being positive, it lets
    // the solver leave just enough speed to reach the floor.
    const btScalar distance = travel.dot(-path.hit.m_hitNormalWorld);
    const btCollisionObject& obstacle = *path.hit.m_hitCollisionObject;
    btPersistentManifold* manifold = dispatcher.getNewManifold(path.body, &obstacle);
    made.push_back(manifold);

    const btVector3 onObstacle = start.getOrigin() + travel;
    const btManifoldPoint point(btVector3(0.0f, 0.0f, 0.0f),
                                obstacle.getWorldTransform().inverse() * onObstacle,
                                path.hit.m_hitNormalWorld, distance);
    // The predictive flag matters because the distance can exceed the manifold's breaking
    // threshold, which Bullet asserts against for ordinary points.
    btManifoldPoint& added = manifold->getContactPoint(manifold->addManifoldPoint(point, true));
    // Without restitution, the body is not bounced back before it has reached the surface.
    added.m_combinedRestitution = 0.0f;
    added.m_combinedFriction = gCalculateCombinedFrictionCallback(path.body, &obstacle);
    // The point's constructor fills in only the local positions, and the solver reads these. With
    // the body's own centre as its point, the normal impulse has no lever arm and does not spin
    // it.
    added.m_positionWorldOnA = start.getOrigin();
    added.m_positionWorldOnB = onObstacle;
}

}  // namespace platform::bullet
