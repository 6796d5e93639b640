/*
 * Settles which mesh, material and colour a renderer draws with, copying shared data only when a
 * caller asks to edit it. A mesh is held either shared or as an own copy, not both, while a
 * material slot keeps its shared pointer beside the copy that hides it. Setting a shared mesh or
 * material discards the matching copies, so references to them must not be kept across those
 * calls.
 */
#include "platform/render/MeshRenderer.h"

#include <utility>

namespace platform {

namespace {

const Material& DefaultMaterial() {
    static const Material kDefault;
    return kDefault;
}

}  // namespace

void MeshRenderer::SetMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    ownMesh_.reset();
}

Mesh& MeshRenderer::EditableMesh() {
    if (!ownMesh_) {
        ownMesh_ = mesh_ ? std::make_unique<Mesh>(*mesh_) : std::make_unique<Mesh>();
        // The copy is all this renderer draws from now on; the template keeps the original.
        mesh_.reset();
    }
    return *ownMesh_;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<const Material>> materials) {
    materials_.clear();
    materials_.reserve(materials.size());
    for (std::shared_ptr<const Material>& m : materials) {
        materials_.push_back({std::move(m), nullptr});
    }
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<const Material> material) {
    materials_.clear();
    materials_.push_back({std::move(material), nullptr});
}

const Material& MeshRenderer::GetMaterial(std::size_t slot) const {
    if (slot >= materials_.size()) {
        return DefaultMaterial();
    }
    const Slot& s = materials_[slot];
    if (s.own) {
        return *s.own;
    }
    return s.shared ? *s.shared : DefaultMaterial();
}

Material& MeshRenderer::MaterialInstance(std::size_t slot) {
    if (slot >= materials_.size()) {
        // Asking for slot 2 of an empty list adds slots 0 to 2, and the first two draw with the
        // default material.
        materials_.resize(slot + 1);
    }
    Slot& s = materials_[slot];
    if (!s.own) {
        s.own = std::make_unique<Material>(s.shared ? *s.shared : DefaultMaterial());
    }
    // The copy lives on the heap, so this reference survives the slot list growing.
    return *s.own;
}

Color MeshRenderer::DrawColor(std::size_t slot) const {
    // The override wins over a slot's own copy too, and replaces alpha along with the colour.
    return colorOverride_ ? *colorOverride_ : GetMaterial(slot).baseColor;
}

}  // namespace platform
