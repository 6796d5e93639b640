#pragma once

#include "platform/Component.h"
#include "platform/Quat.h"
#include "platform/Vec3.h"

namespace platform {

class PhysicsWorld;

namespace bullet {
class PhysicsObject;
}  // namespace bullet

enum class RigidbodyConstraints {
    None,
    // x and z positions and every rotation frozen: the body only moves up and down.
    OnlyVerticalMotion,
};

enum class CollisionDetection {
    Discrete,
    // Swept against the world when it moves more than about half its smallest size per step,
    // so a fast body cannot pass through a thin one.
    Continuous,
};

enum class ForceSpace { World, Body };

// Makes its object a simulated body: dynamic (moved by gravity, forces and contacts, its pose
// written back to the transform after every physics step) or kinematic (moved only by its
// transform, pushing dynamic bodies out of its way). Its shape is the compound of the solid
// colliders on its object and on descendants that have no Rigidbody of their own; trigger
// colliders there follow it as separate volumes.
//
// Moving the object, or an ancestor, through its transform teleports the body before the next
// step; a dynamic body keeps its velocity. Settings changed here take effect at the next
// physics step.
class Rigidbody : public Component {
public:
    // Kilograms; at least kMinMass.
    static constexpr float kMinMass = 0.001f;

    float Mass() const { return mass_; }
    void SetMass(float kilograms);

    bool IsKinematic() const { return isKinematic_; }
    // A body made kinematic stops (its velocity reads zero); one made dynamic starts from the
    // velocity last set, zero if none was.
    void SetKinematic(bool isKinematic);

    bool UsesGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);

    RigidbodyConstraints Constraints() const { return constraints_; }
    // Freezing an axis also drops the velocity along it.
    void SetConstraints(RigidbodyConstraints constraints);

    // A kinematic body meets dynamic bodies and triggers only, unless this is on: then it also
    // reports its contacts with static colliders (pushing nothing), so a body that code carries
    // around still feels the still world it runs into. Off by default.
    bool ReportsStaticContacts() const { return reportsStaticContacts_; }
    void SetReportsStaticContacts(bool reports);

    CollisionDetection Detection() const { return detection_; }
    void SetDetection(CollisionDetection detection);

    // Fraction of the spin lost per second, 0 to 1 (default 0.05). Linear motion is not damped.
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);

    // Units per second, world axes: as of the last physics step, or as last set.
    Vec3 Velocity() const { return velocity_; }
    void SetVelocity(Vec3 unitsPerSecond);
    // Radians per second about world axes: as of the last physics step, or as last set.
    Vec3 AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vec3 radiansPerSecond);

    // A force through the centre of mass acting over exactly the next physics step that runs:
    // the velocity changes by force x step / mass. A Body force is turned into world axes with
    // the body's rotation at the time of the call. Forces on a body that is kinematic when the
    // step runs are dropped.
    void AddForce(Vec3 force, ForceSpace space = ForceSpace::World);

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;

    void SettingsChanged();

    float mass_ = 1.0f;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetection detection_ = CollisionDetection::Discrete;
    bool reportsStaticContacts_ = false;
    float angularDrag_ = 0.05f;
    Vec3 velocity_;
    Vec3 angularVelocity_;
    // World-axes sum of the forces added since the last step that ran.
    Vec3 pendingForce_;
    // Kept by the physics world.
    bool velocityChanged_ = false;
    // The local pose as the last step found it and as it left it, for drawing between them.
    Vec3 stepFromPosition_;
    Quat stepFromRotation_;
    Vec3 stepToPosition_;
    Quat stepToRotation_;
    bool hasStepPoses_ = false;
    bullet::PhysicsObject* record_ = nullptr;
};

}  // namespace platform
