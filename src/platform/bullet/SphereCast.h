#pragma once

#include <btBulletDynamicsCommon.h>

namespace platform::bullet {

// Where a sphere moving without turning from `from` to `to` (its centre, in world space)
// first touches `shape` at `pose`, as Bullet's own cast finds it: steps of the gap over the
// closing speed until the gap is under a thousandth, no hit when the sphere moves away. The
// gap to a box, an upright cylinder or a sphere is worked out directly, where Bullet runs its
// iterative distance test at every step: a swept slice's cast against another slice cost some
// ten thousand instructions that way.
struct SphereCastHit {
    btScalar fraction = 1.0f;
    // From the shape towards the sphere, in world space.
    btVector3 normal{0.0f, 1.0f, 0.0f};
};

enum class SphereCast { Hit, Miss, OtherShape };

SphereCast CastSphere(btScalar radius, const btVector3& from, const btVector3& to,
                      const btCollisionShape& shape, const btTransform& pose, SphereCastHit& hit);

}  // namespace platform::bullet
