/*
 * Gives contact queries between two convex shapes a lighter collision algorithm when either object
 * has no contact response, and leaves other pairs to Bullet. findAlgorithm places an
 * OverlapAlgorithm in the dispatcher's memory; each processCollision then empties the manifold and
 * offers it a single point, taken from the GJK distance or, failing that, set at a fixed depth.
 * The manifold is either passed in or created on first use, and ownsManifold_ records which.
 */
#include "platform/bullet/TriggerDispatcher.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <new>

namespace platform::bullet {
namespace {

class OverlapAlgorithm : public btCollisionAlgorithm {
public:
    OverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info, btPersistentManifold* shared)
        : btCollisionAlgorithm(info), manifold_(shared) {}
    OverlapAlgorithm(const OverlapAlgorithm&) = delete;
    OverlapAlgorithm& operator=(const OverlapAlgorithm&) = delete;
    ~OverlapAlgorithm() override {
        // A shared manifold belongs to whoever passed it in, so only one created here goes back to
        // the dispatcher.
        if (ownsManifold_ && manifold_) {
            m_dispatcher->releaseManifold(manifold_);
        }
    }

    void processCollision(const btCollisionObjectWrapper* body0Wrap,
                          const btCollisionObjectWrapper* body1Wrap, const btDispatcherInfo&,
                          btManifoldResult* resultOut) override {
        if (!manifold_) {
            manifold_ = m_dispatcher->getNewManifold(body0Wrap->getCollisionObject(),
                                                     body1Wrap->getCollisionObject());
            ownsManifold_ = true;
        }
        // The result object writes its points into this manifold, so it must be set before
        // addContactPoint.
        resultOut->setPersistentManifold(manifold_);
        // An overlap has no history to keep: each step answers afresh.
        manifold_->clearManifold();
        // These casts hold because findAlgorithm picks this class only after both shapes report
        // isConvex.
        const auto* shape0 = static_cast<const btConvexShape*>(body0Wrap->getCollisionShape());
        const auto* shape1 = static_cast<const btConvexShape*>(body1Wrap->getCollisionShape());
        const btTransform& pose0 = body0Wrap->getWorldTransform();
        const btTransform& pose1 = body1Wrap->getWorldTransform();
        btGjkEpaSolver2::sResults found;
        const btVector3 guess = pose1.getOrigin() - pose0.getOrigin();
        if (btGjkEpaSolver2::Distance(shape0, pose0, shape1, pose1, guess, found)) {
            // Apart by the distance between the shapes' cores, less their margins. Bullet's
            // normal points from body 1 towards body 0.
            const btVector3 apart = found.witnesses[0] - found.witnesses[1];
            const btScalar length = apart.length();
            const btVector3 normal =
                length > SIMD_EPSILON ? apart / length : btVector3(0.0f, 1.0f, 0.0f);
            // With margins of 0.04 each, cores 0.10 apart leave a gap of 0.02, and cores 0.05
            // apart overlap by 0.03. A gap beyond the breaking threshold is dropped by
            // addContactPoint, which leaves the manifold empty.
            const btScalar gap = length - shape0->getMargin() - shape1->getMargin();
            resultOut->addContactPoint(normal, found.witnesses[1], gap);
        } else {
            // GJK gave no distance, as when the cores themselves intersect, so there are no
            // witness points to use. The line between the origins stands in for the normal, and
            // the depth is nominal: it marks a touch and measures nothing.
            const btScalar length = guess.length();
            const btVector3 normal =
                length > SIMD_EPSILON ? -guess / length : btVector3(0.0f, 1.0f, 0.0f);
            resultOut->addContactPoint(normal, pose1.getOrigin(),
                                       -manifold_->getContactBreakingThreshold());
        }
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // A fraction of 1 means the whole step is free, so this algorithm never shortens a body's
        // motion.
        return 1.0f;
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        // A shared manifold is left for its owner to list, or it would be gathered twice.
        if (manifold_ && ownsManifold_) {
            manifolds.push_back(manifold_);
        }
    }

private:
    btPersistentManifold* manifold_;
    bool ownsManifold_ = false;
};

bool IsTrigger(const btCollisionObjectWrapper& wrap) {
    return !wrap.getCollisionObject()->hasContactResponse();
}

}  // namespace

btCollisionAlgorithm* TriggerDispatcher::findAlgorithm(const btCollisionObjectWrapper* body0Wrap,
                                                       const btCollisionObjectWrapper* body1Wrap,
                                                       btPersistentManifold* sharedManifold,
                                                       ebtDispatcherQueryType queryType) {
    // Compound shapes go the usual way, and come back here for each of their parts.
    if (queryType == BT_CONTACT_POINT_ALGORITHMS &&
        (IsTrigger(*body0Wrap) || IsTrigger(*body1Wrap)) &&
        body0Wrap->getCollisionShape()->isConvex() && body1Wrap->getCollisionShape()->isConvex()) {
        btCollisionAlgorithmConstructionInfo info;
        info.m_dispatcher1 = this;
        info.m_manifold = sharedManifold;
        // Bullet destroys an algorithm in place and hands its memory back to the dispatcher, so it
        // has to come from there and not from plain new.
        void* memory = allocateCollisionAlgorithm(sizeof(OverlapAlgorithm));
        return new (memory) OverlapAlgorithm(info, sharedManifold);
    }
    return btCollisionDispatcher::findAlgorithm(body0Wrap, body1Wrap, sharedManifold, queryType);
}

}  // namespace platform::bullet
