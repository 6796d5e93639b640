#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Handle.h"
#include "platform/Quat.h"
#include "platform/Sequence.h"
#include "platform/Template.h"
#include "platform/Vec3.h"

namespace platform {

class Component;
class Engine;
class ParticleSystem;
class SceneObject;
class SoundEmitter;

// Owns every scene object and runs their lifecycle steps. Objects live in generation-checked
// slots; destruction during a walk only marks, and memory is released at the end of the frame.
class World {
public:
    explicit World(Engine& engine);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    Engine& GetEngine() const { return engine_; }

    // A new empty object, a root unless a parent is given (local pose zero under it).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Builds a template as a root, or under `parent` keeping the template's local placement.
    // Creation and enable steps of the new tree run before this returns (unless a scene is
    // being built, where they run once the whole scene exists).
    SceneObject& Instantiate(const Template& recipe, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const Template& recipe, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);

    // Removes the object and its children at the end of this frame.
    void Destroy(SceneObject& object);
    // Removes the object and its children once `seconds` of frame time have passed.
    void Destroy(SceneObject& object, float seconds);
    // Removes the object and its children at once; their handles test false from here on.
    void DestroyNow(SceneObject& object);

    SceneObject* Get(uint32_t index, uint32_t generation) const;

    // The first enabled component of type T on an active object, in creation order.
    template <class T>
    T* FindInstance() const;
    // Every live root object (no parent), in slot order.
    void Roots(std::vector<SceneObject*>& out) const;
    SceneObject* FindByName(std::string_view name) const;
    std::size_t ObjectCount() const { return liveCount_; }

    // Every created and not yet destroyed component of these kinds, active or not, for the
    // host's sound and particle passes.
    ComponentRegistry<SoundEmitter>& SoundEmitters() { return soundEmitters_; }
    const ComponentRegistry<SoundEmitter>& SoundEmitters() const { return soundEmitters_; }
    ComponentRegistry<ParticleSystem>& ParticleSystems() { return particleSystems_; }
    const ComponentRegistry<ParticleSystem>& ParticleSystems() const { return particleSystems_; }

    // Frame steps, called by the engine in this order.
    void RunFirstFrameSteps();
    void RunTicks();
    void RunSequences(float deltaTime);
    // Removes what was destroyed this frame and delayed destroys due by `now` (seconds since
    // start).
    void EndFrame(double now);
    // Destroys every object not kept across loads.
    void ClearForSceneLoad();
    // While a scene is being built, lifecycle steps wait for EndSceneBuild.
    void BeginSceneBuild();
    void EndSceneBuild();

    // Lifecycle plumbing for SceneObject and Component.
    void OnComponentAttached(SceneObject& object, Component& component);
    void OnActiveChanged(SceneObject& object, bool nowActive);
    void OnEnabledChanged(Component& component);
    void OnParentChanged();
    // Any SetActive that changed an object's own flag.
    void OnActiveSelfChanged();
    // Moves on with every change that may turn an object on or off in the hierarchy; objects
    // keep it in view to check their cached answer inline.
    const uint64_t& ActivityCounter() const { return activityChanges_; }
    Sequence& StartSequence(Component& owner);
    void StopSequence(const Component& owner, SequenceId id);
    void StopAllSequences(const Component& owner);

private:
    struct Slot {
        std::unique_ptr<SceneObject> object;
        uint32_t generation = 1;
        // Whether the object holds a component with a tick of its own: the tick walk passes
        // over the others (road pieces, walls, labels: most of a level's objects) without
        // reaching into them, which cost more than the ticks themselves.
        bool ticks = false;
        // Whether the object may hold a component not yet started, which only the first-frame
        // walk visits.
        bool unstarted = false;
    };
    struct DelayedDestroy {
        ObjectHandle object;
        double due;
    };
    struct RunningSequence {
        std::unique_ptr<Sequence> sequence;
        const Component* owner;
        ObjectHandle ownerObject;
    };

    SceneObject& NewObject(std::string name);
    SceneObject& BuildTree(const Template& recipe, SceneObject* parent);
    void FinishTree(SceneObject& root);
    void RunCreateAndEnable(SceneObject& root);
    // Every component of every active object, in slot order; given `only`, of the objects whose
    // slots have that mark.
    template <class Visit>
    void WalkActiveComponents(Visit visit, bool Slot::*only = nullptr);
    void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const;
    void DisableSubtree(SceneObject& root);
    void StopSequencesOfSubtree(SceneObject& root);
    static void DeliverEnable(Component& c);
    static void DeliverDisable(Component& c);

    Engine& engine_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    std::size_t liveCount_ = 0;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<DelayedDestroy> delayed_;
    std::vector<RunningSequence> sequences_;
    std::vector<SceneObject*> pendingLifecycle_;
    std::vector<SceneObject*> scratch_;
    ComponentRegistry<SoundEmitter> soundEmitters_;
    ComponentRegistry<ParticleSystem> particleSystems_;
    SequenceId nextSequenceId_ = 1;
    int sceneBuildDepth_ = 0;
    bool anyPendingDestroy_ = false;
    // Whether a component may have become ready for its first-frame step since the last walk:
    // set by every creation, enabling, activation and reparenting, so frames with none skip
    // the walk.
    bool startsPending_ = true;
    // Counts activations, deactivations, reparentings and destructions, so a walk re-tests
    // whether an object is active only when something may have changed it.
    uint64_t activityChanges_ = 0;
};

}  // namespace platform

#include "platform/SceneObject.h"

namespace platform {

template <class T>
T* World::FindInstance() const {
    for (const Slot& slot : slots_) {
        SceneObject* o = slot.object.get();
        if (!o || !o->ActiveInHierarchy()) {
            continue;
        }
        if (T* found = o->GetComponent<T>(); found && found->Enabled()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace platform
