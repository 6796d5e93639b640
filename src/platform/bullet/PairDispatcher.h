#pragma once

#include <btBulletDynamicsCommon.h>

namespace platform::bullet {

// Bullet's dispatcher, with two pairs of our own: a pair in which one side is a trigger volume
// only asks whether the shapes overlap (OverlapAlgorithm), and a cylinder meets a cylinder or a
// box as a square when both colliders allow coarse contacts (CoarseDiscAlgorithm). Compound
// shapes go the usual way, and come back here for each of their parts.
class PairDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0Wrap,
                                        const btCollisionObjectWrapper* body1Wrap,
                                        btPersistentManifold* sharedManifold,
                                        ebtDispatcherQueryType queryType) override;
};

}  // namespace platform::bullet
