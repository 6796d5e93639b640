/*
 * Instantiates every kind of slice from MakeSliceTemplates and checks how it looks and what shape
 * it collides with. Kinds lists the templates with the traits expected of them, and
 * InstantiateEveryKind puts one of each into a fixture world and returns it with its root. One
 * test then compares the drawn materials with the opaque ones kept by SliceBehaviour; the other
 * compares the collider sizes with the scene constants.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "feedback/Jellyfier.h"
#include "platform/Collider.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/SliceTemplates.h"
#include "stacking/SliceBehaviour.h"
#include "support/TestEngine.h"

using platform::SceneObject;

namespace {

// What is expected of one template: square selects a box collider over a cylinder, and sweeps
// means that it starts out drawn transparent. The recipe points into the SliceTemplates it was
// listed from, so those must outlive it.
struct Kind {
    const platform::Template* recipe;
    bool square;
    bool sweeps;
};

std::vector<Kind> Kinds(const scenes::SliceTemplates& food) {
    std::vector<Kind> kinds;
    for (const platform::Template& t : food.pool) {
        // Within the pool only the name tells a square slice from a round one, so renaming Bacon
        // would send it to the cylinder checks.
        kinds.push_back({&t, t.name == "Bacon", true});
    }
    kinds.push_back({&food.steak, false, true});
    kinds.push_back({&food.salad, false, true});
    kinds.push_back({&food.cheese, true, true});
    kinds.push_back({&food.breadTop, false, false});
    kinds.push_back({&food.bottomBun, false, false});
    return kinds;
}

// One of every kind, each with the root it was instantiated as.
std::vector<std::pair<Kind, SceneObject*>> InstantiateEveryKind(
    testing_support::TestEngine& t, const scenes::SliceTemplates& food) {
    std::vector<std::pair<Kind, SceneObject*>> made;
    t.LoadFixture([&](platform::World& w) {
        for (const Kind& k : Kinds(food)) {
            made.push_back({k, &w.Instantiate(*k.recipe)});
        }
    });
    return made;
}

// Each look of a slice is a wobbling mesh whose opaque paint is its drawn paint made solid:
// a slice that settles keeps its colours.
TEST(SliceTemplates, EveryLookWobblesAndSettlesInItsOwnColour) {
    testing_support::TestEngine t;
    const scenes::SliceTemplates food = scenes::MakeSliceTemplates();
    const std::vector<std::pair<Kind, SceneObject*>> made = InstantiateEveryKind(t, food);
    for (const auto& [kind, root] : made) {
        const std::string name = kind.recipe->name;
        auto* slice = root->GetComponent<stacking::SliceBehaviour>();
        ASSERT_NE(slice, nullptr) << name;
        std::vector<platform::MeshRenderer*> renderers;
        root->GetComponentsInChildren<platform::MeshRenderer>(renderers);
        ASSERT_FALSE(renderers.empty()) << name;
        // The two lists are matched by position: opaqueMats[i] replaces the paint of renderer i.
        // Equal sizes are asserted because the loop below indexes both.
        ASSERT_EQ(slice->opaqueMats.size(), renderers.size()) << name;
        for (std::size_t i = 0; i < renderers.size(); ++i) {
            const platform::MeshRenderer& r = *renderers[i];
            EXPECT_NE(r.Object().GetComponent<feedback::Jellyfier>(), nullptr) << name;
            EXPECT_GE(r.GetMesh()->vertices.size(), 100u) << name;
            const platform::Material& drawn = r.GetMaterial();
            const platform::Material& opaque = *slice->opaqueMats[i];
            // The bread top and the bottom bun do not sweep, so they are drawn solid from the
            // start.
            EXPECT_EQ(drawn.transparent, kind.sweeps) << name;
            EXPECT_FALSE(opaque.transparent) << name;
            EXPECT_EQ(drawn.baseColor, opaque.baseColor) << name << " " << r.Object().Name();
            EXPECT_EQ(drawn.smoothness, opaque.smoothness) << name;
        }
    }
}

// The looks are the food's; the physics is the same for every kind of a footprint.
TEST(SliceTemplates, CollidersKeepTheStackStep) {
    testing_support::TestEngine t;
    const scenes::SliceTemplates food = scenes::MakeSliceTemplates();
    const std::vector<std::pair<Kind, SceneObject*>> made = InstantiateEveryKind(t, food);
    for (const auto& [kind, root] : made) {
        const std::string name = kind.recipe->name;
        if (kind.square) {
            const auto* box = root->GetComponent<platform::BoxCollider>();
            ASSERT_NE(box, nullptr) << name;
            // The sides are twice the slice radius, so the box is as wide as the round slices are
            // across.
            EXPECT_EQ(box->Size(),
                      platform::Vec3(2.0f * scenes::kSliceRadius, scenes::kSliceThickness,
                                     2.0f * scenes::kSliceRadius))
                << name;
            continue;
        }
        const auto* cylinder = root->GetComponent<platform::CylinderCollider>();
        ASSERT_NE(cylinder, nullptr) << name;
        float height = scenes::kSliceThickness;
        float radius = scenes::kSliceRadius;
        // The bread top differs from an ordinary slice in height only; the bottom bun has both a
        // height and a radius of its own.
        if (name == "BreadTop") {
            height = scenes::kBreadTopHeight;
        } else if (name == "BottomBun") {
            height = scenes::kBaseThickness;
            radius = scenes::kBaseRadius;
        }
        EXPECT_EQ(cylinder->Height(), height) << name;
        EXPECT_EQ(cylinder->Radius(), radius) << name;
    }
}

}  // namespace
