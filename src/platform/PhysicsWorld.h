#pragma once

#include <cstdint>
#include <memory>

#include "platform/RaycastHit.h"
#include "platform/Vec3.h"

namespace platform {

class Collider;
class Rigidbody;

// The rigid-body simulation behind our Rigidbody and collider components. Components reach it
// through Engine::GetPhysics; the engine steps it.
//
// Events: after a step, each pair of colliders that began touching in it is reported once to
// every enabled component of both objects (and of the Rigidbody objects they belong to, when
// those differ): Component::OnContact for two solid colliders, at least one of them on a
// dynamic body, or one on a kinematic body that reports static contacts and the other static
// (Rigidbody::SetReportsStaticContacts); Component::OnTriggerEnter when one of them is a trigger
// and the other is not static (a kinematic body entering a trigger counts). A pair reported once is
// reported again only after it has come apart. Two triggers never report each other. Events are
// delivered after the whole step, each after checking that both objects are still alive; a callback
// may destroy, deactivate or reconfigure anything, its own object included.
class PhysicsWorld {
public:
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
    // Units per second squared.
    static constexpr float kGravity = -9.81f;

    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // One fixed step of `seconds`: teleports bodies moved by code, hands the pending forces to
    // the bodies, simulates, writes dynamic poses back, then delivers contact-enter and
    // trigger-enter events. A step of zero or less does nothing and keeps pending forces.
    void Step(float seconds);

    // The nearest collider along the ray within maxDistance units, on one of the layers in
    // layerMask (bit n for layer n). A collider the ray starts inside is not hit; triggers are
    // hit only with hitTriggers. Sees colliders at their transforms' current poses. False, with
    // `hit` untouched, when nothing is met or the direction is zero.
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit,
                 uint32_t layerMask = kAllLayers, bool hitTriggers = false);

    // Gives each dynamic body's transform the pose to draw it at in this frame: `stepFraction`
    // (0 to 1) of the way from where the last step found it to where it left it, relative to
    // its parent, so that motion looks even under frames of any rate. A body moved by code
    // since that step is drawn where it is. The simulation never reads these poses. Called
    // once a frame, after everything else has run.
    void SetDrawnPoses(float stepFraction);

    // What the last step worked on, for measuring what a scene costs: counted when asked, from
    // the world as the step left it (the contacts it predicted for fast bodies aside), so that
    // steps nobody measures do not pay for it.
    struct StepCounts {
        // Bodies whose motion the solver integrated.
        int dynamicBodies = 0;
        // Pairs whose bounds overlapped, each given a narrow-phase test.
        int pairTests = 0;
        // Of those, pairs whose shapes touched.
        int touchingPairs = 0;
    };
    StepCounts LastStepCounts() const;

private:
    friend class Collider;
    friend class Rigidbody;
    struct Impl;
    struct PendingEvent;

    // Called by the components as they start and stop taking part, and when their settings
    // change.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void MarkChanged(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void MarkChanged(Rigidbody& body);

    static void Deliver(const PendingEvent& event);

    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
