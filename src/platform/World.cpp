/*
 * Keeps scene objects in reusable slots and takes their components through creation, enabling,
 * first frame, ticks, sequences and destruction. Callbacks may create, switch off or destroy
 * objects at nearly any point, so the walks go by index or over a list gathered beforehand, and
 * flags are set before the callback they guard. While sceneBuildDepth_ is above zero, creation and
 * enabling wait until the tree or scene is complete. Destroyed objects leave their slot at once
 * but stay in graveyard_, which keeps raw pointers held further up the call stack valid until it
 * is cleared.
 */
#include "platform/World.h"

#include <algorithm>
#include <utility>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace platform {

SceneObject* ObjectHandle::Get() const {
    // A handle without a world resolves to null; otherwise the slot's generation decides.
    return world_ ? world_->Get(index_, generation_) : nullptr;
}

World::World(Engine& engine) : engine_(engine) {}

World::~World() {
    // Components may reach other objects from OnDestroy, so every object must still be
    // reachable while the first ones go.
    std::vector<SceneObject*> roots;
    Roots(roots);
    for (SceneObject* root : roots) {
        DestroyNow(*root);
    }
    // Released here rather than by member destruction, which runs in reverse order of declaration
    // and would take the sound and particle registries away before the objects.
    graveyard_.clear();
}

SceneObject* World::Get(uint32_t index, uint32_t generation) const {
    // If slot 5 held generation 1 and its object was destroyed, the slot is now at 2, so a handle
    // (5, 1) gives null even after another object has moved in.
    if (index >= slots_.size() || slots_[index].generation != generation) {
        return nullptr;
    }
    SceneObject* o = slots_[index].object.get();
    return o && !o->destroyed_ ? o : nullptr;
}

SceneObject& World::NewObject(std::string name) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        // The most recently freed slot is reused first. Its generation was already raised when the
        // previous object left, so it is not touched here.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    // A reused slot still carries the marks of its previous object; OnComponentAttached sets them
    // again as components arrive.
    slot.ticks = false;
    slot.unstarted = false;
    slot.object = std::make_unique<SceneObject>(*this, ObjectHandle(this, index, slot.generation),
                                                std::move(name));
    ++liveCount_;
    return *slot.object;
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    SceneObject& object = NewObject(std::move(name));
    if (parent) {
        object.GetTransform().SetParent(&parent->GetTransform(), false);
    }
    return object;
}

SceneObject& World::BuildTree(const Template& recipe, SceneObject* parent) {
    SceneObject& root = NewObject(recipe.name);
    // The raised depth makes OnComponentAttached hold back OnCreate while the recipe runs, so no
    // component is created in a half-built tree. It is a counter because a recipe may instantiate
    // further templates.
    ++sceneBuildDepth_;
    if (parent) {
        root.GetTransform().SetParent(&parent->GetTransform(), false);
    }
    if (recipe.build) {
        recipe.build(root);
    }
    --sceneBuildDepth_;
    return root;
}

// Runs the lifecycle steps only at the outermost level. Inside a scene build the depth is still at
// least 1 here, so the root is queued for whoever brings the depth back to zero.
void World::FinishTree(SceneObject& root) {
    if (sceneBuildDepth_ == 0) {
        RunCreateAndEnable(root);
    } else {
        pendingLifecycle_.push_back(&root);
    }
}

SceneObject& World::Instantiate(const Template& recipe, SceneObject* parent) {
    SceneObject& root = BuildTree(recipe, parent);
    FinishTree(root);
    return root;
}

SceneObject& World::Instantiate(const Template& recipe, Vec3 position, Quat rotation,
                                SceneObject* parent) {
    SceneObject& root = BuildTree(recipe, parent);
    // Placed before the creation steps run, so they already see the final pose.
    root.GetTransform().SetPositionAndRotation(position, rotation);
    FinishTree(root);
    return root;
}

void World::BeginSceneBuild() {
    ++sceneBuildDepth_;
}

void World::EndSceneBuild() {
    --sceneBuildDepth_;
    if (sceneBuildDepth_ > 0) {
        return;
    }
    startsPending_ = true;
    std::vector<SceneObject*> built;
    // Starts from every live root, including objects that were there before the build; created_
    // and live_ keep those from getting a callback twice.
    for (const Slot& slot : slots_) {
        SceneObject* o = slot.object.get();
        if (o && !o->destroyed_ && !o->GetTransform().Parent()) {
            built.push_back(o);
        }
    }
    // The queued trees hang under the roots just gathered, so the queue has nothing to add.
    pendingLifecycle_.clear();
    // Creation for the whole scene first, so every OnEnabled can rely on every OnCreate.
    std::vector<SceneObject*> all;
    for (SceneObject* root : built) {
        CollectSubtree(*root, all);
    }
    for (SceneObject* o : all) {
        // The active test is repeated for each component because an OnCreate may switch its own
        // object off. Components passed over this way are created when the object is next
        // activated.
        for (std::size_t i = 0; i < o->components_.size() && o->ActiveInHierarchy(); ++i) {
            Component& c = *o->components_[i];
            if (!c.created_) {
                c.created_ = true;
                c.OnCreate();
            }
        }
    }
    for (SceneObject* o : all) {
        for (std::size_t i = 0; i < o->components_.size() && o->ActiveInHierarchy(); ++i) {
            Component& c = *o->components_[i];
            if (c.created_ && c.enabled_) {
                DeliverEnable(c);
            }
        }
    }
}

// Appends parents before their children, so callbacks delivered in list order reach a parent
// first.
void World::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const {
    out.push_back(&root);
    Transform& t = root.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        CollectSubtree(t.Child(i).Object(), out);
    }
}

// Creates every component of the tree before enabling the first, so an OnEnabled can rely on its
// neighbours. Also serves reactivation, where created_ and live_ limit the calls to components
// that still need them.
void World::RunCreateAndEnable(SceneObject& root) {
    startsPending_ = true;
    std::vector<SceneObject*> tree;
    CollectSubtree(root, tree);
    for (SceneObject* pending : pendingLifecycle_) {
        // Templates instantiated inside a recipe may end up outside this root; they join the same
        // batch, while those under it are already in the list.
        if (!pending->GetTransform().IsChildOf(root.GetTransform())) {
            CollectSubtree(*pending, tree);
        }
    }
    // Emptied before any callback, since an OnCreate that instantiates something comes back into
    // this method.
    pendingLifecycle_.clear();
    std::vector<ObjectHandle> handles;
    handles.reserve(tree.size());
    for (SceneObject* o : tree) {
        handles.push_back(o->Handle());
    }
    for (const ObjectHandle& h : handles) {
        SceneObject* o = h.Get();
        for (std::size_t i = 0; o && i < o->components_.size() && o->ActiveInHierarchy(); ++i) {
            Component& c = *o->components_[i];
            if (!c.created_) {
                c.created_ = true;
                c.OnCreate();
            }
            // The callback may have destroyed its own object, in which case the handle now gives
            // null and the loop ends.
            o = h.Get();
        }
    }
    for (const ObjectHandle& h : handles) {
        SceneObject* o = h.Get();
        for (std::size_t i = 0; o && i < o->components_.size() && o->ActiveInHierarchy(); ++i) {
            Component& c = *o->components_[i];
            if (c.created_ && c.enabled_) {
                DeliverEnable(c);
            }
            o = h.Get();
        }
    }
}

void World::OnComponentAttached(SceneObject& object, Component& component) {
    startsPending_ = true;
    Slot& slot = slots_[object.Handle().Index()];
    slot.unstarted = true;
    // The mark only ever turns on here: one ticking component is enough for the tick walk to visit
    // the object. The slot reference must not be used after OnCreate, which may create objects and
    // so reallocate slots_.
    slot.ticks = slot.ticks || component.ticks_;
    if (sceneBuildDepth_ > 0 || !object.ActiveInHierarchy()) {
        return;
    }
    component.created_ = true;
    component.OnCreate();
    // OnCreate may have destroyed the object, switched it off or disabled the component, so all
    // three are tested afresh.
    if (!object.IsDestroyed() && object.ActiveInHierarchy() && component.enabled_) {
        DeliverEnable(component);
    }
}

// During a build nothing is delivered, because the closing pass looks at the active state as it
// stands then.
void World::OnActiveChanged(SceneObject& object, bool nowActive) {
    if (sceneBuildDepth_ > 0) {
        return;
    }
    if (nowActive) {
        RunCreateAndEnable(object);
    } else {
        DisableSubtree(object);
        StopSequencesOfSubtree(object);
    }
}

void World::OnEnabledChanged(Component& component) {
    startsPending_ = true;
    SceneObject& object = component.Object();
    if (sceneBuildDepth_ > 0 || !object.ActiveInHierarchy()) {
        return;
    }
    // Reached by a component that was not created earlier; OnCreate has to come before its first
    // OnEnabled.
    if (!component.created_) {
        component.created_ = true;
        component.OnCreate();
    }
    if (component.enabled_) {
        DeliverEnable(component);
    } else {
        DeliverDisable(component);
    }
}

void World::DeliverEnable(Component& c) {
    if (!c.live_) {
        // live_ changes before the call, so a callback that toggles the component re-enters with
        // the right state, and OnEnabled and OnDisabled strictly alternate.
        c.live_ = true;
        c.OnEnabled();
    }
}

void World::DeliverDisable(Component& c) {
    if (c.live_) {
        c.live_ = false;
        c.OnDisabled();
    }
}

void World::DisableSubtree(SceneObject& root) {
    std::vector<SceneObject*> tree;
    // The list is complete before the first OnDisabled, which may rearrange the hierarchy.
    CollectSubtree(root, tree);
    for (SceneObject* o : tree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            DeliverDisable(*o->components_[i]);
        }
    }
}

void World::StopSequencesOfSubtree(SceneObject& root) {
    for (RunningSequence& running : sequences_) {
        SceneObject* owner = running.ownerObject.Get();
        if (owner && (owner == &root || owner->GetTransform().IsChildOf(root.GetTransform()))) {
            // Only marked, not erased: this can be called from a sequence that RunSequences is
            // advancing, and erasing would shift the list under its index.
            running.sequence->stopped_ = true;
        }
    }
}

Sequence& World::StartSequence(Component& owner) {
    // Held by pointer so that the returned reference survives growth of sequences_; it lasts until
    // RunSequences drops the stopped sequence.
    auto sequence = std::make_unique<Sequence>();
    sequence->id_ = nextSequenceId_++;
    Sequence& started = *sequence;
    sequences_.push_back({std::move(sequence), &owner, owner.Object().Handle()});
    return started;
}

void World::StopSequence(const Component& owner, SequenceId id) {
    for (RunningSequence& running : sequences_) {
        if (running.owner == &owner && running.sequence->id_ == id) {
            running.sequence->stopped_ = true;
        }
    }
}

void World::StopAllSequences(const Component& owner) {
    for (RunningSequence& running : sequences_) {
        if (running.owner == &owner) {
            running.sequence->stopped_ = true;
        }
    }
}

void World::Destroy(SceneObject& object) {
    // Nothing else changes yet: the object stays reachable and active until EndFrame acts on the
    // mark.
    object.pendingDestroy_ = true;
    anyPendingDestroy_ = true;
}

void World::Destroy(SceneObject& object, float seconds) {
    // Stores a handle, so an object destroyed earlier by other means is simply skipped when the
    // time comes.
    delayed_.push_back({object.Handle(), engine_.GetTime().SinceStart() + seconds});
}

void World::DestroyNow(SceneObject& object) {
    if (object.destroyed_) {
        return;
    }
    ++activityChanges_;
    std::vector<SceneObject*> tree;
    CollectSubtree(object, tree);
    if (object.ActiveInHierarchy()) {
        DisableSubtree(object);
    }
    // Has to come before the generations move on below, as sequences find their owner through its
    // handle.
    StopSequencesOfSubtree(object);
    for (SceneObject* o : tree) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            o->components_[i]->OnDestroy();
        }
    }
    // Detached only after the OnDestroy calls, which can therefore still see the parent.
    object.GetTransform().SetParent(nullptr, false);
    for (SceneObject* o : tree) {
        // An OnDestroy may itself have destroyed part of this tree; handling such an object again
        // would free its slot twice.
        if (o->destroyed_) {
            continue;
        }
        o->destroyed_ = true;
        // The slot's generation moves on at once, so every handle to the object tests false.
        const uint32_t index = o->Handle().Index();
        Slot& slot = slots_[index];
        ++slot.generation;
        // Leaves the slot empty and ready for reuse while the object itself lives on in the
        // graveyard.
        graveyard_.push_back(std::move(slot.object));
        freeSlots_.push_back(index);
        --liveCount_;
    }
    // Answers asked during the OnDestroy calls above predate the destroyed flags.
    ++activityChanges_;
}

void World::Roots(std::vector<SceneObject*>& out) const {
    for (const Slot& slot : slots_) {
        SceneObject* o = slot.object.get();
        if (o && !o->destroyed_ && !o->GetTransform().Parent()) {
            out.push_back(o);
        }
    }
}

SceneObject* World::FindByName(std::string_view name) const {
    for (const Slot& slot : slots_) {
        SceneObject* o = slot.object.get();
        if (o && !o->destroyed_ && o->Name() == name) {
            return o;
        }
    }
    return nullptr;
}

template <class Visit>
void World::WalkActiveComponents(Visit visit, bool Slot::*only) {
    // Indexed walks: objects made during the walk append slots or reuse free ones, and a
    // component destroyed during it leaves its memory in the graveyard until the frame ends.
    for (std::size_t s = 0; s < slots_.size(); ++s) {
        // No reference to the slot is kept, because a visit may create objects and reallocate
        // slots_. With `only` null, every occupied slot is visited.
        SceneObject* o = only && !(slots_[s].*only) ? nullptr : slots_[s].object.get();
        if (!o) {
            continue;
        }
        // A component may switch its own object (or an ancestor) off or destroy it, which
        // ends the object's turn; only then is the hierarchy walked again.
        bool active = o->ActiveInHierarchy();
        uint64_t seen = activityChanges_;
        for (std::size_t i = 0; active && i < o->components_.size(); ++i) {
            visit(*o->components_[i]);
            if (seen != activityChanges_) {
                seen = activityChanges_;
                active = o->ActiveInHierarchy();
            }
        }
    }
}

void World::OnParentChanged() {
    // A new parent may be active where the old one was not.
    startsPending_ = true;
    ++activityChanges_;
}

void World::OnActiveSelfChanged() {
    ++activityChanges_;
}

void World::RunFirstFrameSteps() {
    // Cleared before the walk: a component made startable during it, at a slot the walk has
    // passed, is found by the next one.
    if (!std::exchange(startsPending_, false)) {
        return;
    }
    WalkActiveComponents(
        [](Component& c) {
            // A component that is disabled or not yet created keeps its turn and is tried again on
            // a later walk.
            if (c.created_ && c.enabled_ && !c.started_) {
                c.started_ = true;
                c.OnFirstFrame();
            }
        },
        &Slot::unstarted);
    // Objects whose components have all started leave the walk for good.
    for (Slot& slot : slots_) {
        // One component still waiting, for instance a disabled one, keeps the whole object marked.
        if (slot.unstarted && slot.object &&
            std::all_of(slot.object->components_.begin(), slot.object->components_.end(),
                        [](const std::unique_ptr<Component>& c) { return c->started_; })) {
            slot.unstarted = false;
        }
    }
}

void World::RunTicks() {
    // Components of objects made during the walk are not started yet, so they are first ticked
    // next frame.
    WalkActiveComponents(
        [](Component& c) {
            // The slot mark speaks for the object as a whole, so each component's own ticks_ is
            // still tested.
            if (c.ticks_ && c.started_ && c.enabled_) {
                c.OnTick();
            }
        },
        &Slot::ticks);
}

void World::RunSequences(float deltaTime) {
    // Sequences started during this walk are appended and get their first run in it too.
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        // The sequence's own address is taken, since Advance may start others and reallocate
        // sequences_.
        Sequence* sequence = sequences_[i].sequence.get();
        SceneObject* owner = sequences_[i].ownerObject.Get();
        if (sequence->stopped_) {
            continue;
        }
        // Covers owners destroyed or inactive by now. The owning component's enabled state plays
        // no part.
        if (!owner || !owner->ActiveInHierarchy()) {
            sequence->stopped_ = true;
            continue;
        }
        if (sequence->Advance(deltaTime)) {
            sequence->stopped_ = true;
        }
    }
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(),
                                    [](const RunningSequence& r) { return r.sequence->stopped_; }),
                     sequences_.end());
}

void World::EndFrame(double now) {
    for (const DelayedDestroy& d : delayed_) {
        // The small margin absorbs rounding: with a due time of 2.5, a frame at 2.4999995 already
        // counts. The erase below must use the same test, or entries would be lost or handled
        // twice.
        if (now + 1e-6 >= d.due) {
            if (SceneObject* o = d.object.Get()) {
                Destroy(*o);
            }
        }
    }
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [now](const DelayedDestroy& d) { return now + 1e-6 >= d.due; }),
                   delayed_.end());
    // Repeats because an OnDestroy may mark further objects, perhaps in slots already passed. The
    // flag is cleared before each pass so that such marks bring another one.
    while (anyPendingDestroy_) {
        anyPendingDestroy_ = false;
        for (std::size_t s = 0; s < slots_.size(); ++s) {
            SceneObject* o = slots_[s].object.get();
            if (o && !o->destroyed_ && o->pendingDestroy_) {
                DestroyNow(*o);
            }
        }
    }
    graveyard_.clear();
}

void World::ClearForSceneLoad() {
    std::vector<SceneObject*> roots;
    Roots(roots);
    for (SceneObject* root : roots) {
        // Only roots are asked, and children share their root's fate. A root already destroyed by
        // an earlier callback is still readable here because the graveyard is emptied last.
        if (!root->KeptAcrossLoads()) {
            DestroyNow(*root);
        }
    }
    graveyard_.clear();
}

}  // namespace platform
