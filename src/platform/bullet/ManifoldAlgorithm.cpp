/*
 * Holds the contact manifold of one pair test, either lent at construction or taken from the
 * dispatcher on first need. Ownership is recorded when it is taken, and only an owned manifold is
 * reported or released.
 */
#include "platform/bullet/ManifoldAlgorithm.h"

namespace platform::bullet {

ManifoldAlgorithm::~ManifoldAlgorithm() {
    if (ownsManifold_ && manifold_) {
        m_dispatcher->releaseManifold(manifold_);
    }
}

void ManifoldAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    if (manifold_ && ownsManifold_) {
        manifolds.push_back(manifold_);
    }
}

btPersistentManifold& ManifoldAlgorithm::ManifoldFor(const btCollisionObjectWrapper& body0Wrap,
                                                     const btCollisionObjectWrapper& body1Wrap,
                                                     btManifoldResult& result) {
    if (!manifold_) {
        manifold_ = m_dispatcher->getNewManifold(body0Wrap.getCollisionObject(),
                                                 body1Wrap.getCollisionObject());
        ownsManifold_ = true;
    }
    // Needed on every call, as the caller passes in the result object.
    result.setPersistentManifold(manifold_);
    return *manifold_;
}

}  // namespace platform::bullet
