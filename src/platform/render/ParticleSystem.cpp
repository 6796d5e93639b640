#include "platform/render/ParticleSystem.h"

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace platform {

namespace {

// Walks the tree by hand rather than collecting the systems into a list, so playing an effect
// allocates nothing. The caller has checked that `object` is active in the hierarchy.
template <class Fn>
void ForEachActiveSystem(SceneObject& object, Fn& fn) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (auto* system = dynamic_cast<ParticleSystem*>(&object.ComponentAt(i))) {
            fn(*system);
        }
    }
    const Transform& t = object.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        SceneObject& child = t.Child(i).Object();
        if (child.ActiveSelf()) {
            ForEachActiveSystem(child, fn);
        }
    }
}

}  // namespace

void ParticleSystem::Play(bool withChildren) {
    auto play = [](ParticleSystem& system) {
        system.playing_ = true;
        ++system.playCount_;
    };
    if (withChildren) {
        if (Object().ActiveInHierarchy()) {
            ForEachActiveSystem(Object(), play);
        }
    } else {
        play(*this);
    }
}

void ParticleSystem::Stop(bool withChildren) {
    auto stop = [](ParticleSystem& system) { system.playing_ = false; };
    if (withChildren) {
        if (Object().ActiveInHierarchy()) {
            ForEachActiveSystem(Object(), stop);
        }
    } else {
        stop(*this);
    }
}

void ParticleSystem::OnCreate() {
    registrySlot_ = Object().GetWorld().ParticleSystems().Add(*this);
    // Each system of a template plays itself, so the parent must not play its children too.
    if (playOnCreate) {
        Play(false);
    }
}

void ParticleSystem::OnDestroy() {
    Object().GetWorld().ParticleSystems().Remove(registrySlot_);
    registrySlot_ = ComponentRegistry<ParticleSystem>::kNoSlot;
}

}  // namespace platform
