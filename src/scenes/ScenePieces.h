#pragma once

#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/Vec3.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {
class SceneObject;
}

namespace scenes {

// A shared material asset of one colour. Renderers that change it take their own copy first.
std::shared_ptr<const platform::Material> MakePaint(std::string name, platform::Color color,
                                                    bool transparent = false, bool unlit = false);

// A shared mesh, built once and drawn by every instance of a template.
inline std::shared_ptr<const platform::Mesh> Share(platform::Mesh mesh) {
    return std::make_shared<const platform::Mesh>(std::move(mesh));
}

// A child of `parent` at `localPosition` that draws `mesh` with `paint`. Returns the child.
platform::SceneObject& AddMeshChild(platform::SceneObject& parent, std::string name,
                                    platform::Vec3 localPosition,
                                    std::shared_ptr<const platform::Mesh> mesh,
                                    std::shared_ptr<const platform::Material> paint);

// A box collider on `object`, `size` across and centred on `centre` in its local space; a
// trigger reports overlaps instead of blocking.
void AddBoxCollider(platform::SceneObject& object, platform::Vec3 size, platform::Vec3 centre,
                    bool trigger = false);

}  // namespace scenes
