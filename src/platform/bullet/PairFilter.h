#pragma once

#include <btBulletDynamicsCommon.h>

namespace platform::bullet {

class PhysicsObject;

// Whether Bullet should track a pair at all: only pairs that can push something or raise an
// event. Two still objects (static or kinematic) never interact unless one is a trigger that
// moves or is passed through, or a kinematic body that reports static contacts meets a static
// collider; two triggers never interact; neither do the parts of one body.
bool WantsPair(const PhysicsObject& a, const PhysicsObject& b);

// Whether a swept body should be tested along its path against `other`: as for a pair, except
// that a trigger stops nothing, so there is no point in finding where the path meets one.
bool WantsSweep(const PhysicsObject& swept, const PhysicsObject& other);

// Installed on the world's pair cache; Bullet asks it when two bounding boxes start to overlap,
// so an object whose role or motion changes must re-enter the world to be asked again.
//
// Bullet also asks it while it sweeps fast bodies along their motion (continuous detection);
// the world says when, and for a step of how long, through SetSweeping. The sweep then keeps
// to WantsSweep, and against another dynamic body only when the swept body moves faster than
// its sweep threshold relative to it.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
    // A step of 0 seconds ends the sweeps.
    void SetSweeping(btScalar stepSeconds) { sweepSeconds_ = stepSeconds; }

private:
    btScalar sweepSeconds_ = 0.0f;
};

}  // namespace platform::bullet
