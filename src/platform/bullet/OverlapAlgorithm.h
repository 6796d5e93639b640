#pragma once

#include "platform/bullet/ManifoldAlgorithm.h"

namespace platform::bullet {

// The pair of a trigger volume (an object without contact response) and a shape: it only asks
// whether the two overlap. Bullet would measure how deep they penetrate, with points and
// normals, every step; a body inside a trigger penetrates it through and through, so that costs
// the most of any pair, for answers nobody reads: a trigger reports entering, nothing more.
//
// The overlap keeps one point in the pair's manifold while the shapes are closer than the
// manifold's breaking threshold, at their distance (negative when they overlap), so the pair
// touches and comes apart at the distances a solid pair would.
class OverlapAlgorithm : public ManifoldAlgorithm {
public:
    explicit OverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info)
        : ManifoldAlgorithm(info) {}

    void processCollision(const btCollisionObjectWrapper* body0Wrap,
                          const btCollisionObjectWrapper* body1Wrap, const btDispatcherInfo&,
                          btManifoldResult* resultOut) override;
};

}  // namespace platform::bullet
