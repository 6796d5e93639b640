/*
 * Small helpers that templates use to assemble objects: a paint is made once, then handed with a
 * shared mesh to as many children as needed, and a box collider is added where something must
 * block or be noticed.
 */
#include "scenes/ScenePieces.h"

#include <utility>

#include "platform/Collider.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"

namespace scenes {

std::shared_ptr<const platform::Material> MakePaint(std::string name, platform::Color color,
                                                    bool transparent, bool unlit) {
    // Filled in while still writable, then returned as const so that those sharing it cannot
    // change each other's colour.
    auto paint = std::make_shared<platform::Material>();
    paint->name = std::move(name);
    paint->baseColor = color;
    paint->transparent = transparent;
    paint->unlit = unlit;
    return paint;
}

platform::SceneObject& AddMeshChild(platform::SceneObject& parent, std::string name,
                                    platform::Vec3 localPosition,
                                    std::shared_ptr<const platform::Mesh> mesh,
                                    std::shared_ptr<const platform::Material> paint) {
    platform::SceneObject& child = parent.GetWorld().CreateObject(std::move(name), &parent);
    // The position is relative to the parent, so the child follows it when the parent is placed
    // later.
    child.GetTransform().SetLocalPosition(localPosition);
    auto& renderer = child.AddComponent<platform::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetSharedMaterial(std::move(paint));
    return child;
}

void AddBoxCollider(platform::SceneObject& object, platform::Vec3 size, platform::Vec3 centre,
                    bool trigger) {
    // The box is set in the object's local space, so scaling the object scales it too: a pick-up's
    // 1.2 becomes 1.8 at a scale of 1.5.
    auto& box = object.AddComponent<platform::BoxCollider>();
    box.SetSize(size);
    box.SetCenter(centre);
    box.SetTrigger(trigger);
}

}  // namespace scenes
