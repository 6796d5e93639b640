#pragma once

#include <functional>
#include <string>

namespace platform {

class SceneObject;

// A recipe that builds an object tree: it receives the freshly made root and sets its local
// placement, components and children. Instantiated under a parent, the root keeps the local
// placement the recipe gave it, relative to that parent.
struct Template {
    std::string name;
    std::function<void(SceneObject& root)> build;

    explicit operator bool() const { return static_cast<bool>(build); }
};

}  // namespace platform
