#pragma once

#include <cstdint>

namespace platform {

class World;
class SceneObject;

// A reference to a scene object that can be tested for life. The object is reached through its
// world slot, so a handle to an object that has been destroyed tests false and never yields a
// dangling pointer, even if the slot has since been reused.
class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(World* world, uint32_t index, uint32_t generation)
        : world_(world), index_(index), generation_(generation) {}

    // The object, or null once it has been destroyed.
    SceneObject* Get() const;
    explicit operator bool() const { return Get() != nullptr; }
    // Only for handles known to be alive.
    SceneObject* operator->() const { return Get(); }
    SceneObject& operator*() const { return *Get(); }

    uint32_t Index() const { return index_; }

    bool operator==(const ObjectHandle& other) const {
        return world_ == other.world_ && index_ == other.index_ && generation_ == other.generation_;
    }

private:
    World* world_ = nullptr;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace platform
