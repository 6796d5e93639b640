#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

namespace platform::bullet {

// A pair test of our own that keeps the pair's contacts in a manifold: its own, made on first
// use, or the one a compound lends it for one of its parts. Bullet asks such a test only for
// discrete contacts; a time of impact is never wanted from it.
class ManifoldAlgorithm : public btActivatingCollisionAlgorithm {
public:
    ManifoldAlgorithm(const ManifoldAlgorithm&) = delete;
    ManifoldAlgorithm& operator=(const ManifoldAlgorithm&) = delete;
    ~ManifoldAlgorithm() override;

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

protected:
    explicit ManifoldAlgorithm(const btCollisionAlgorithmConstructionInfo& info)
        : btActivatingCollisionAlgorithm(info), manifold_(info.m_manifold) {}

    // The pair's manifold, made now if the pair has none, handed to `result` for the points.
    btPersistentManifold& ManifoldFor(const btCollisionObjectWrapper& body0Wrap,
                                      const btCollisionObjectWrapper& body1Wrap,
                                      btManifoldResult& result);
    // A lent manifold is refreshed by the compound that lent it.
    bool OwnsManifold() const { return ownsManifold_; }

private:
    btPersistentManifold* manifold_;
    bool ownsManifold_ = false;
};

}  // namespace platform::bullet
