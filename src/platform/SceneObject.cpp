/*
 * Works out whether an object is active by walking up its parents, and caches the answer against
 * the world's activity count. SetActive compares that answer before and after a flip, so the world
 * hears of a change only when the effective state moved.
 */
#include "platform/SceneObject.h"

#include "platform/World.h"

namespace platform {

SceneObject::SceneObject(World& world, ObjectHandle handle, std::string name)
    : world_(world),
      activityChanges_(world.ActivityCounter()),
      handle_(handle),
      name_(std::move(name)),
      transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::FindActiveInHierarchy() const {
    const uint64_t now = activityChanges_;
    bool active = !destroyed_;
    for (const Transform* t = &transform_; active && t; t = t->Parent()) {
        active = t->Object().activeSelf_;
    }
    activeCached_ = active;
    activeCachedAt_ = now;
    return active;
}

void SceneObject::SetActive(bool active) {
    if (active == activeSelf_ || destroyed_) {
        return;
    }
    const bool wasActive = ActiveInHierarchy();
    activeSelf_ = active;
    // Must precede the second ActiveInHierarchy call, which repeats the cached answer while the
    // world's count stands still.
    world_.OnActiveSelfChanged();
    if (wasActive != ActiveInHierarchy()) {
        world_.OnActiveChanged(*this, !wasActive);
    }
}

Engine& SceneObject::GetEngine() const {
    return world_.GetEngine();
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    // Taken before the move, which leaves the pointer null.
    Component& attached = *component;
    components_.push_back(std::move(component));
    world_.OnComponentAttached(*this, attached);
}

}  // namespace platform
