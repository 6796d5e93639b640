/*
 * Builds the meshes of the food slices and the bun and checks their geometry without drawing them.
 * The parts fall into two groups: solid ones, whose enclosed volume must come out positive, and
 * flat toppings, whose triangles must face up. Both groups pass ExpectWellFormed before their
 * faces are measured, and the slice parts must also fit the space a slice is given. A new part
 * belongs in the list that matches its shape.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scenes/SliceTemplates.h"
#include "scenes/meshes/FoodMeshes.h"

using platform::Mesh;
using platform::Vec3;

namespace {

constexpr float kT = scenes::kSliceThickness;
constexpr float kR = scenes::kSliceRadius;

// The name labels failure messages, and the closed-surface test also uses it to leave out the
// crumb.
struct Part {
    std::string name;
    Mesh mesh;
};

// The solid parts of the slices: closed surfaces.
std::vector<Part> SlicePartsSolid() {
    return {{"patty", scenes::Patty(kT)},
            {"grill marks", scenes::PattyGrillMarks(kT)},
            {"cheese", scenes::CheeseSheet(2.0f * kR - 0.1f, kT)},
            {"outer leaf", scenes::LettuceLeaf(1.32f, kT * 0.27f, -kT * 0.12f, 0.0f)},
            {"heart leaf", scenes::LettuceLeaf(1.05f, kT * 0.23f, kT * 0.12f, 1.7f)},
            {"tomato", scenes::TomatoFlesh(kT)},
            {"tomato seeds", scenes::TomatoSeeds(kT)},
            {"onion skin", scenes::OnionSkinRing(kT)},
            {"onion rings", scenes::OnionInnerRings(kT)},
            {"pickle rinds", scenes::PickleRinds(kT)},
            {"lean", scenes::BaconLean(2.0f * kR - 0.1f, kT)},
            {"fat", scenes::BaconFat(2.0f * kR - 0.1f, kT)},
            {"egg white", scenes::EggWhite(kT)},
            {"yolk", scenes::EggYolk(kT)},
            {"avocado skin", scenes::AvocadoSkin(kT)},
            {"avocado stone", scenes::AvocadoStone(kT)}};
}

// The toppings drawn as flat pieces lying on a surface.
std::vector<Part> SlicePartsFlat() {
    return {
        {"tomato walls", scenes::TomatoWalls(kT)},   {"tomato pockets", scenes::TomatoPockets(kT)},
        {"pickle flesh", scenes::PickleFlesh(kT)},   {"pickle cores", scenes::PickleCores(kT)},
        {"avocado flesh", scenes::AvocadoFlesh(kT)}, {"avocado heart", scenes::AvocadoHeart(kT)}};
}

std::vector<Part> BunParts() {
    return {{"heel", scenes::BunHeelCrust(scenes::kBaseRadius, scenes::kBaseThickness)},
            {"crumb", scenes::BunHeelCrumb(scenes::kBaseRadius, scenes::kBaseThickness)},
            {"crown", scenes::BunCrown(kR, scenes::kBreadTopHeight)},
            {"sesame", scenes::SesameSeeds(kR, scenes::kBreadTopHeight)}};
}

// Takes the offset of a triangle's first index, so i must be a multiple of three. The result is
// not normalised: its length is twice the triangle's area.
Vec3 FaceNormal(const Mesh& m, std::size_t i) {
    const Vec3 a = m.vertices[m.indices[i]];
    return Cross(m.vertices[m.indices[i + 1]] - a, m.vertices[m.indices[i + 2]] - a);
}

// By the divergence theorem: positive for a closed surface whose faces all look outwards.
float SignedVolume(const Mesh& m) {
    // Each term is six times the signed volume of the tetrahedron between the origin and one
    // triangle. On a closed surface the parts outside cancel, so the origin may lie anywhere; a
    // unit cube sums to 6 and gives 1.
    float six = 0.0f;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Vec3 a = m.vertices[m.indices[i]];
        six += Dot(a, Cross(m.vertices[m.indices[i + 1]], m.vertices[m.indices[i + 2]]));
    }
    return six / 6.0f;
}

void ExpectWellFormed(const Part& p) {
    const Mesh& m = p.mesh;
    ASSERT_FALSE(m.vertices.empty()) << p.name;
    EXPECT_EQ(m.Normals().size(), m.vertices.size()) << p.name;
    // Whole triangles and indices in range come first, since the face checks read three indices at
    // a time and look up vertices with them.
    ASSERT_EQ(m.indices.size() % 3, 0u) << p.name;
    for (uint32_t i : m.indices) {
        ASSERT_LT(i, m.vertices.size()) << p.name;
    }
    // Enough vertices for a press to dent the part softly, few enough to wobble a hundred.
    EXPECT_GE(m.vertices.size(), 100u) << p.name;
    EXPECT_LE(m.vertices.size(), 1000u) << p.name;
}

TEST(FoodMeshes, SolidPartsAreClosedAndFaceOutwards) {
    std::vector<Part> parts = SlicePartsSolid();
    // The crumb is a flat topping, not a closed surface, so it is tested with the parts that face
    // up.
    for (Part& bun : BunParts()) {
        if (bun.name != "crumb") {
            parts.push_back(std::move(bun));
        }
    }
    for (const Part& p : parts) {
        ExpectWellFormed(p);
        EXPECT_GT(SignedVolume(p.mesh), 0.0f) << p.name;
    }
}

TEST(FoodMeshes, ToppingsFaceUp) {
    std::vector<Part> parts = SlicePartsFlat();
    parts.push_back({"crumb", scenes::BunHeelCrumb(scenes::kBaseRadius, scenes::kBaseThickness)});
    for (const Part& p : parts) {
        ExpectWellFormed(p);
        for (std::size_t i = 0; i < p.mesh.indices.size(); i += 3) {
            const Vec3 n = FaceNormal(p.mesh, i);
            // Within about 26 degrees of straight up, as the cosine must exceed 0.9. A triangle
            // without area fails too, since 0 is not greater than 0.
            ASSERT_GT(n.y, 0.9f * n.Length()) << p.name << ", triangle " << i / 3;
        }
    }
}

// A slice reaches no higher than its slot, so it never shows through the one above, and no
// wider than a little past its collider.
TEST(FoodMeshes, SlicesKeepToTheirSlot) {
    std::vector<Part> parts = SlicePartsSolid();
    for (Part& p : SlicePartsFlat()) {
        parts.push_back(std::move(p));
    }
    for (const Part& p : parts) {
        for (const Vec3& v : p.mesh.vertices) {
            // The top has little slack, 0.025, while the underside may hang 0.25 below the slot.
            ASSERT_LE(v.y, 0.5f * kT + 0.025f) << p.name << " at " << v.x << " " << v.z;
            ASSERT_GE(v.y, -0.5f * kT - 0.25f) << p.name;
            // x and z are checked separately, so the limit is a square and corners may reach
            // further out than the radius.
            ASSERT_LE(std::fabs(v.x), kR + 0.25f) << p.name;
            ASSERT_LE(std::fabs(v.z), kR + 0.25f) << p.name;
        }
    }
}

}  // namespace
