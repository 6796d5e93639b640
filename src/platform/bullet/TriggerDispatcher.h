#pragma once

#include <btBulletDynamicsCommon.h>

namespace platform::bullet {

// Bullet's dispatcher, except that a pair in which one side is a trigger volume (an object
// without contact response) only asks whether the two shapes overlap. Bullet would measure how
// deep they penetrate, with points and normals, every step; a body inside a trigger penetrates
// it through and through, so that costs the most of any pair, for answers nobody reads: a
// trigger reports entering, nothing more.
//
// The overlap keeps one point in the pair's manifold while the shapes are closer than the
// manifold's breaking threshold, at their distance (negative when they overlap), so the pair
// touches and comes apart at the distances a solid pair would.
class TriggerDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* body0Wrap,
                                        const btCollisionObjectWrapper* body1Wrap,
                                        btPersistentManifold* sharedManifold,
                                        ebtDispatcherQueryType queryType) override;
};

}  // namespace platform::bullet
