/*
 * Checks copy-on-demand of meshes and materials: a renderer reads shared data until someone asks
 * for an editable version, and from then on reads its own copy. Most of the tests set up two
 * renderers on the same mesh and materials, change one, and confirm through the other that the
 * shared data did not move. Setting a shared mesh or material again takes a renderer back to the
 * shared pointer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/SceneObject.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestEngine.h"

using platform::Color;
using platform::Material;
using platform::Mesh;
using platform::MeshRenderer;
using testing_support::TestEngine;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

std::shared_ptr<const Material> MakeMaterial(Color c) {
    auto m = std::make_shared<Material>();
    m->baseColor = c;
    return m;
}

// Two renderers sharing one mesh and two materials, as two copies of one template would.
struct TwoRenderers {
    TwoRenderers() {
        auto quad = std::make_shared<Mesh>();
        quad->vertices = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}};
        quad->indices = {0, 1, 2};
        mesh = quad;
        // The members below are initialised before this body runs, so both renderers and both
        // materials already exist here.
        for (MeshRenderer* r : {&a, &b}) {
            r->SetMesh(mesh);
            r->SetSharedMaterials({red, blue});
        }
    }

    // Must stay the first member: a and b are created in this engine's world, and members are
    // initialised in the order they are declared.
    TestEngine t;
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Material> red = MakeMaterial(kRed);
    std::shared_ptr<const Material> blue = MakeMaterial(kBlue);
    MeshRenderer& a = t.World().CreateObject("a").AddComponent<MeshRenderer>();
    MeshRenderer& b = t.World().CreateObject("b").AddComponent<MeshRenderer>();
};

}  // namespace

TEST(RenderMeshRenderer, EditableMeshIsCopiedOnceAndLeavesTheSharedMeshAlone) {
    TwoRenderers s;
    EXPECT_EQ(s.a.GetMesh(), s.mesh.get());
    Mesh& own = s.a.EditableMesh();
    EXPECT_NE(&own, s.mesh.get());
    EXPECT_EQ(s.a.GetMesh(), &own);
    // A second request returns the same copy, so edits made through an earlier reference are kept.
    EXPECT_EQ(&s.a.EditableMesh(), &own);
    own.vertices[0].y = 5;
    EXPECT_EQ(s.mesh->vertices[0].y, 0);
    EXPECT_EQ(s.b.GetMesh(), s.mesh.get());
    // A new mesh replaces the copy.
    s.a.SetMesh(s.mesh);
    EXPECT_EQ(s.a.GetMesh(), s.mesh.get());
}

TEST(RenderMeshRenderer, EditableMeshWithoutAMeshStartsEmpty) {
    TestEngine t;
    MeshRenderer& r = t.World().CreateObject("r").AddComponent<MeshRenderer>();
    EXPECT_EQ(r.GetMesh(), nullptr);
    EXPECT_TRUE(r.EditableMesh().vertices.empty());
    // The line above has already created the mesh, so it does not matter which of these two
    // arguments is evaluated first.
    EXPECT_EQ(r.GetMesh(), &r.EditableMesh());
}

TEST(RenderMeshRenderer, MaterialInstanceIsCopiedOncePerSlotAndOnlyForThisRenderer) {
    TwoRenderers s;
    EXPECT_EQ(&s.a.GetMaterial(1), s.blue.get());
    Material& own = s.a.MaterialInstance(1);
    EXPECT_NE(&own, s.blue.get());
    EXPECT_EQ(&s.a.MaterialInstance(1), &own);
    EXPECT_EQ(&s.a.GetMaterial(1), &own);
    // The copy starts with the values of the shared material, so an edit changes just what it
    // touches.
    EXPECT_EQ(own.baseColor, kBlue);
    own.SetColor(Material::kBaseColor, kRed);
    EXPECT_EQ(s.a.DrawColor(1), kRed);
    EXPECT_EQ(s.b.DrawColor(1), kBlue);
    EXPECT_EQ(s.blue->baseColor, kBlue);
    // The other slot is still shared.
    EXPECT_EQ(&s.a.GetMaterial(0), s.red.get());
    // Shared materials set again drop the copies.
    s.a.SetSharedMaterial(s.blue);
    // The new list has one entry, so the count falls from 2 to 1 and the instance made for slot 1
    // goes with it.
    EXPECT_EQ(s.a.MaterialCount(), 1u);
    EXPECT_EQ(&s.a.GetMaterial(0), s.blue.get());
}

TEST(RenderMeshRenderer, MissingSlotsReadWhiteAndGrowWhenInstanced) {
    TestEngine t;
    MeshRenderer& r = t.World().CreateObject("r").AddComponent<MeshRenderer>();
    EXPECT_EQ(r.DrawColor(3), Color::White());
    // Asking for slot 1 of an empty list grows it to two slots; slot 0 is filled in on the way and
    // still reads white.
    r.MaterialInstance(1).baseColor = kRed;
    EXPECT_EQ(r.MaterialCount(), 2u);
    EXPECT_EQ(r.DrawColor(0), Color::White());
    EXPECT_EQ(r.DrawColor(1), kRed);
}

TEST(RenderMeshRenderer, ColorOverrideWinsOverEverySlotWithoutCopies) {
    TwoRenderers s;
    s.a.SetColorOverride(Color::Black());
    EXPECT_EQ(s.a.DrawColor(0), Color::Black());
    EXPECT_EQ(s.a.DrawColor(1), Color::Black());
    // The override changes what DrawColor answers, not the slots, which is why clearing it brings
    // red and blue back.
    EXPECT_EQ(&s.a.GetMaterial(0), s.red.get());
    EXPECT_EQ(s.b.DrawColor(0), kRed);
    s.a.ClearPropertyOverrides();
    EXPECT_EQ(s.a.DrawColor(0), kRed);
    EXPECT_EQ(s.a.DrawColor(1), kBlue);
}
