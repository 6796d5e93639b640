#include "platform/bullet/PairFilter.h"

#include "platform/bullet/PhysicsObject.h"

namespace platform::bullet {
namespace {

const PhysicsObject& Owner(const btBroadphaseProxy& proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    return *static_cast<const PhysicsObject*>(object->getUserPointer());
}

// Two bodies moving together cannot pass through each other within a step, however fast they
// go: their discrete contacts keep them apart. Bullet sweeps a body by its own motion alone, so
// a thrown column of slices found its own members in its path every step, and stopped nothing.
bool Outruns(const btCollisionObject& swept, const btCollisionObject& other, btScalar seconds) {
    const btRigidBody* mover = btRigidBody::upcast(&swept);
    const btRigidBody* obstacle = btRigidBody::upcast(&other);
    if (!mover || !obstacle || obstacle->isStaticOrKinematicObject()) {
        return true;
    }
    const btVector3 closing = mover->getLinearVelocity() - obstacle->getLinearVelocity();
    const btScalar reach = closing.length() * seconds;
    return reach > mover->getCcdMotionThreshold();
}

}  // namespace

bool WantsPair(const PhysicsObject& a, const PhysicsObject& b) {
    if (!a.HasShape() || !b.HasShape() || (a.IsTrigger() && b.IsTrigger())) {
        return false;
    }
    if (a.OwningBody() && a.OwningBody() == b.OwningBody()) {
        return false;
    }
    const Motion ma = a.GetMotion();
    const Motion mb = b.GetMotion();
    if (ma == Motion::Dynamic || mb == Motion::Dynamic) {
        return true;
    }
    if ((a.MeetsStatic() && mb == Motion::Static && !b.IsTrigger()) ||
        (b.MeetsStatic() && ma == Motion::Static && !a.IsTrigger())) {
        return true;
    }
    return (a.IsTrigger() || b.IsTrigger()) && !(ma == Motion::Static && mb == Motion::Static);
}

bool WantsSweep(const PhysicsObject& swept, const PhysicsObject& other) {
    return WantsPair(swept, other) && !other.IsTrigger();
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
    if (sweepSeconds_ > 0.0f) {
        // The swept body is the second.
        return WantsSweep(Owner(*proxy1), Owner(*proxy0)) &&
               Outruns(*static_cast<const btCollisionObject*>(proxy1->m_clientObject),
                       *static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                       sweepSeconds_);
    }
    return WantsPair(Owner(*proxy0), Owner(*proxy1));
}

}  // namespace platform::bullet
