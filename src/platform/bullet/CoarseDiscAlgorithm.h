#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

namespace platform::bullet {

// An upright cylinder meeting another cylinder or a box as the square prism of the same height
// and area, through Bullet's box-against-box test: a small fraction of the cost of the general
// convex test a cylinder takes (an iterative search, and a penetration solver for deep
// overlaps), and it finds every corner of a face-to-face contact in one step, so thin discs
// lying on each other rest at once instead of rocking while the contact points gather.
class CoarseDiscAlgorithm : public btActivatingCollisionAlgorithm {
public:
    CoarseDiscAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                        const btCollisionObjectWrapper* body0Wrap,
                        const btCollisionObjectWrapper* body1Wrap)
        : btActivatingCollisionAlgorithm(info, body0Wrap, body1Wrap), manifold_(info.m_manifold) {}
    CoarseDiscAlgorithm(const CoarseDiscAlgorithm&) = delete;
    CoarseDiscAlgorithm& operator=(const CoarseDiscAlgorithm&) = delete;
    ~CoarseDiscAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0Wrap,
                          const btCollisionObjectWrapper* body1Wrap, const btDispatcherInfo&,
                          btManifoldResult* resultOut) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    btPersistentManifold* manifold_;
    bool ownsManifold_ = false;
};

}  // namespace platform::bullet
