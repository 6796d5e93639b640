#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/SceneObject.h"

namespace platform {

// A reference to a component that tests false once its object is destroyed. Components live
// exactly as long as their object, so the object's handle guards the pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* component)  // NOLINT(google-explicit-constructor): a pointer is a natural Ref.
        : object_(component ? component->Object().Handle() : ObjectHandle()),
          component_(component) {}

    T* Get() const { return object_ ? component_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }

private:
    ObjectHandle object_;
    T* component_ = nullptr;
};

}  // namespace platform
