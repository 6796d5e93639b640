#include "platform/bullet/PairFilter.h"

#include "platform/bullet/PhysicsObject.h"

namespace platform::bullet {
namespace {

const PhysicsObject& Owner(const btBroadphaseProxy& proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    return *static_cast<const PhysicsObject*>(object->getUserPointer());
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
    if (sweeping_) {
        // The swept body is the second.
        return WantsSweep(Owner(*proxy1), Owner(*proxy0));
    }
    return WantsPair(Owner(*proxy0), Owner(*proxy1));
}

}  // namespace platform::bullet
