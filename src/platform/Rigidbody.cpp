/*
 * Keeps a body's settings and motion as plain fields, which the physics world reaches as a friend
 * class. Setting changes go out through SettingsChanged, velocity edits raise velocityChanged_,
 * and forces gather in pendingForce_. Enabling the component registers it with that world;
 * disabling or destroying it unregisters it.
 */
#include "platform/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/PhysicsWorld.h"
#include "platform/SceneObject.h"

namespace platform {
namespace {

bool IsFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float UnitInterval(float value) {
    // NaN fails the comparison and so becomes 0, as negatives do; infinity becomes 1.
    return value > 0.0f ? std::min(value, 1.0f) : 0.0f;
}

}  // namespace

void Rigidbody::SetMass(float kilograms) {
    // std::max would hand NaN or infinity straight through, so those become 1 kg first; 0 or -5 is
    // raised to 0.001.
    mass_ = std::isfinite(kilograms) ? std::max(kilograms, kMinMass) : 1.0f;
    SettingsChanged();
}

void Rigidbody::SetKinematic(bool isKinematic) {
    if (isKinematic_ == isKinematic) {
        return;
    }
    isKinematic_ = isKinematic;
    if (isKinematic_) {
        velocity_ = Vec3::Zero();
        angularVelocity_ = Vec3::Zero();
    }
    velocityChanged_ = true;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (constraints_ == RigidbodyConstraints::OnlyVerticalMotion) {
        // Only the vertical speed survives: (3, -2, 1) becomes (0, -2, 0).
        velocity_ = {0.0f, velocity_.y, 0.0f};
        angularVelocity_ = Vec3::Zero();
    }
    velocityChanged_ = true;
    SettingsChanged();
}

void Rigidbody::SetReportsStaticContacts(bool reports) {
    reportsStaticContacts_ = reports;
    SettingsChanged();
}

void Rigidbody::SetDetection(CollisionDetection detection) {
    detection_ = detection;
    SettingsChanged();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = UnitInterval(angularDrag);
    SettingsChanged();
}

void Rigidbody::SetVelocity(Vec3 unitsPerSecond) {
    velocity_ = IsFinite(unitsPerSecond) ? unitsPerSecond : Vec3::Zero();
    velocityChanged_ = true;
}

void Rigidbody::SetAngularVelocity(Vec3 radiansPerSecond) {
    angularVelocity_ = IsFinite(radiansPerSecond) ? radiansPerSecond : Vec3::Zero();
    velocityChanged_ = true;
}

void Rigidbody::AddForce(Vec3 force, ForceSpace space) {
    // A single NaN or infinity would stay in the running sum and spoil the other forces added to
    // it, so the whole call is dropped.
    if (!IsFinite(force)) {
        return;
    }
    pendingForce_ += space == ForceSpace::Body ? GetTransform().Rotation() * force : force;
}

void Rigidbody::OnEnabled() {
    GetEngine().GetPhysics().Register(*this);
}

void Rigidbody::OnDisabled() {
    GetEngine().GetPhysics().Unregister(*this);
}

void Rigidbody::OnDestroy() {
    GetEngine().GetPhysics().Unregister(*this);
}

void Rigidbody::SettingsChanged() {
    // With no record there is nothing to mark; the new value simply waits in its field.
    if (record_) {
        GetEngine().GetPhysics().MarkChanged(*this);
    }
}

}  // namespace platform
