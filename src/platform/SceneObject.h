#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Transform.h"

namespace platform {

class Engine;
class World;

// A node of the scene: a name, a tag, a layer, an active flag, a transform and components.
// The world owns every object; create them with World::CreateObject or World::Instantiate and
// remove them with World::Destroy.
class SceneObject {
public:
    SceneObject(World& world, ObjectHandle handle, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // 0 to 31, for raycast layer masks.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const {
        return activeCachedAt_ == activityChanges_ ? activeCached_ : FindActiveInHierarchy();
    }
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }
    World& GetWorld() const { return world_; }
    Engine& GetEngine() const;
    ObjectHandle Handle() const { return handle_; }
    // True from the moment the object is removed; its handle already tests false then.
    bool IsDestroyed() const { return destroyed_; }

    // Keeps this root object and its children when another scene is loaded.
    void KeepAcrossLoads() { keptAcrossLoads_ = true; }
    bool KeptAcrossLoads() const { return keptAcrossLoads_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& component = *owned;
        owned->ticks_ = HasOwnTick<T>();
        Attach(std::move(owned));
        return component;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // The first component of type T on this object or its descendants, in hierarchy order
    // (the object, then each child's subtree in child order). Inactive objects are skipped
    // unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !ActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (std::size_t i = 0; i < transform_.ChildCount(); ++i) {
            SceneObject& child = transform_.Child(i).Object();
            if (T* found = child.GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    // Appends every component of type T on this object and its descendants, in hierarchy order.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !ActiveInHierarchy()) {
            return;
        }
        for (const auto& c : components_) {
            if (auto* found = dynamic_cast<T*>(c.get())) {
                out.push_back(found);
            }
        }
        for (std::size_t i = 0; i < transform_.ChildCount(); ++i) {
            transform_.Child(i).Object().GetComponentsInChildren<T>(out, includeInactive);
        }
    }

    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t i) const { return *components_[i]; }

private:
    friend class World;

    // Whether T, or a class between it and Component, declares OnTick. `&T::OnTick` names
    // Component's own, which this friend of Component may name, only if none does; one declared
    // anywhere else is either out of reach from here or of another type. A compiler that got
    // either rule wrong would only tick a component that does nothing in its tick.
    template <class T>
    static constexpr bool HasOwnTick() {
        if constexpr (requires { &T::OnTick; }) {
            return !std::is_same_v<decltype(&T::OnTick), void (Component::*)()>;
        } else {
            return true;
        }
    }
    void Attach(std::unique_ptr<Component> component);
    // Walks up the hierarchy and caches the answer.
    bool FindActiveInHierarchy() const;

    World& world_;
    // The world's count of activity changes, in view so that the cached answer below is
    // checked inline.
    const uint64_t& activityChanges_;
    ObjectHandle handle_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool keptAcrossLoads_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    // The last answer of ActiveInHierarchy and the world's activity count it was made at: every
    // component walk asks it, and the parents change far less often than that.
    mutable bool activeCached_ = false;
    mutable uint64_t activeCachedAt_ = UINT64_MAX;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace platform
