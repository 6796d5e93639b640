#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

// Draws a mesh with one or more materials (one per index range; here, one for the whole mesh
// per slot, drawn in order). Materials and meshes are shared with the template until this
// renderer asks for its own copy, which it then keeps.
class MeshRenderer : public Component {
public:
    bool rendererEnabled = true;

    void SetMesh(std::shared_ptr<const Mesh> mesh);
    // What this renderer draws: its own copy once it has one, else the shared mesh.
    const Mesh* GetMesh() const { return ownMesh_ ? ownMesh_.get() : mesh_.get(); }
    // This renderer's own copy of its mesh, made on first call (an empty mesh when none is
    // set), for editing vertices. SetMesh drops the copy.
    Mesh& EditableMesh();

    void SetSharedMaterials(std::vector<std::shared_ptr<const Material>> materials);
    void SetSharedMaterial(std::shared_ptr<const Material> material);
    std::size_t MaterialCount() const { return materials_.size(); }
    // The slot's own copy if it has one, else its shared material; a default white material
    // for an empty or missing slot.
    const Material& GetMaterial(std::size_t slot = 0) const;
    // This renderer's own copy of a material, made on first call; changes affect only it. A
    // slot past the end is added. SetSharedMaterial(s) drops the copies.
    Material& MaterialInstance(std::size_t slot = 0);

    // A per-renderer colour that overrides "_BaseColor" of every material slot without making
    // copies; ClearPropertyOverrides removes it.
    void SetColorOverride(Color c) { colorOverride_ = c; }
    void ClearPropertyOverrides() { colorOverride_.reset(); }
    const std::optional<Color>& ColorOverride() const { return colorOverride_; }
    // The colour to draw a slot with, overrides included.
    Color DrawColor(std::size_t slot = 0) const;

private:
    struct Slot {
        std::shared_ptr<const Material> shared;
        std::unique_ptr<Material> own;
    };

    std::shared_ptr<const Mesh> mesh_;
    std::unique_ptr<Mesh> ownMesh_;
    std::vector<Slot> materials_;
    std::optional<Color> colorOverride_;
};

}  // namespace platform
