#pragma once

#include "platform/bullet/ManifoldAlgorithm.h"

namespace platform::bullet {

// An upright cylinder meeting another cylinder or a box as the square prism of the same height
// and area, through Bullet's box-against-box test: a small fraction of the cost of the general
// convex test a cylinder takes (an iterative search, and a penetration solver for deep
// overlaps), and it finds every corner of a face-to-face contact in one step, so thin discs
// lying on each other rest at once instead of rocking while the contact points gather.
class CoarseDiscAlgorithm : public ManifoldAlgorithm {
public:
    explicit CoarseDiscAlgorithm(const btCollisionAlgorithmConstructionInfo& info)
        : ManifoldAlgorithm(info) {}

    void processCollision(const btCollisionObjectWrapper* body0Wrap,
                          const btCollisionObjectWrapper* body1Wrap, const btDispatcherInfo&,
                          btManifoldResult* resultOut) override;
};

}  // namespace platform::bullet
