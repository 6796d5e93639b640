#pragma once

#include "platform/Contact.h"
#include "platform/Sequence.h"

namespace platform {

class Engine;
class SceneObject;
class Transform;

// Behaviour attached to a scene object. The world calls the steps below on the main thread:
//  - OnCreate: once, when the object is first active (for a loaded scene, after every object
//    of the scene exists; for a template, after the whole tree is built).
//  - OnEnabled / OnDisabled: whenever the component starts or stops being enabled on an active
//    object; OnEnabled follows OnCreate.
//  - OnFirstFrame: once, before the component's first tick. A component created during the
//    ticks of a frame is first ticked on the next frame.
//  - OnTick: every frame while enabled on an active object.
//  - OnContact / OnTriggerEnter: after a physics step, on the first step a pair touches.
//  - OnDestroy: when the object is removed; the component must let go of engine resources.
// None of these may delete objects directly: use World::Destroy.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    SceneObject& Object() const { return *owner_; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // A timed sequence owned by this component. It runs in the sequence step of each frame and
    // ends when the object is destroyed or deactivated, or when stopped.
    Sequence& StartSequence();
    void StopSequence(SequenceId id);
    void StopAllSequences();

protected:
    virtual void OnCreate() {}
    virtual void OnFirstFrame() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnTick() {}
    virtual void OnContact(const Contact& /*contact*/) {}
    virtual void OnTriggerEnter(SceneObject& /*other*/) {}
    virtual void OnDestroy() {}

private:
    friend class PhysicsWorld;
    friend class SceneObject;
    friend class World;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    // Whether its class has a tick of its own (SceneObject::AddComponent tells): the tick walk
    // passes over every other.
    bool ticks_ = true;
    // True between a delivered OnEnabled and its matching OnDisabled.
    bool live_ = false;
};

}  // namespace platform
