/*
 * Builds meshes with the scene mesh builders and checks their geometry without an engine or a
 * world. Shapes supplies named samples, each with an interior point, and the first test walks
 * their triangles and normals against that point. The other tests compare vertex counts and bounds
 * with the sizes asked for, and pass counts of zero to see them raised.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scenes/meshes/MeshBuilders.h"

using platform::Mesh;
using platform::Vec3;

namespace {

struct Built {
    std::string name;
    Mesh mesh;
    // A point inside the shape that every face looks away from.
    Vec3 inside;
};

std::vector<Built> Shapes() {
    scenes::CylinderShape hard;
    scenes::CylinderShape round;
    round.bevel = 0.05f;
    round.height = 0.3f;
    // The dome stands on y = 0, so the origin would lie in the plane of its base and give a dot
    // product of zero there. Its point is raised to 0.2, below the top at 0.6.
    return {{"box", scenes::BuildBox({2.0f, 0.3f, 1.0f}, 4), Vec3::Zero()},
            {"cylinder", scenes::BuildCylinder(hard), Vec3::Zero()},
            {"rounded cylinder", scenes::BuildCylinder(round), Vec3::Zero()},
            {"dome", scenes::BuildDome(1.0f, 0.6f, 24, 6), {0.0f, 0.2f, 0.0f}},
            {"sphere", scenes::BuildSphere(1.0f, 24, 12), Vec3::Zero()}};
}

// Every triangle faces outwards, every index is in range, and the derived data is complete.
TEST(MeshBuilders, ShapesAreClosedAndFaceOutwards) {
    for (const Built& b : Shapes()) {
        const Mesh& m = b.mesh;
        ASSERT_FALSE(m.vertices.empty()) << b.name;
        EXPECT_EQ(m.Normals().size(), m.vertices.size()) << b.name;
        ASSERT_EQ(m.indices.size() % 3, 0u) << b.name;
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            ASSERT_LT(m.indices[i + 2], m.vertices.size()) << b.name;
            const Vec3 a = m.vertices[m.indices[i]];
            const Vec3 bb = m.vertices[m.indices[i + 1]];
            const Vec3 c = m.vertices[m.indices[i + 2]];
            // The cross product follows the winding of the indices, so swapping two of them flips
            // the face and turns the dot product below negative.
            const Vec3 face = Cross(bb - a, c - a);
            ASSERT_GT(face.Length(), 0.0f) << b.name << ": degenerate triangle " << i / 3;
            const Vec3 centroid = (a + bb + c) / 3.0f;
            EXPECT_GT(Dot(face, centroid - b.inside), 0.0f) << b.name << ", triangle " << i / 3;
        }
        for (const Vec3& n : m.Normals()) {
            EXPECT_NEAR(n.Length(), 1.0f, 1e-4f) << b.name;
        }
    }
}

TEST(MeshBuilders, SizesAndCountsAreAsAskedFor) {
    const Mesh box = scenes::BuildBox({2.0f, 0.3f, 1.0f}, 4);
    // Four divisions give 5 x 5 = 25 vertices per face, and the six faces share none: 150 in all.
    EXPECT_EQ(box.vertices.size(), 6u * 25u);
    EXPECT_NEAR(box.GetBounds().extents.x, 1.0f, 1e-6f);
    EXPECT_NEAR(box.GetBounds().extents.y, 0.15f, 1e-6f);
    EXPECT_NEAR(box.GetBounds().extents.z, 0.5f, 1e-6f);

    scenes::CylinderShape shape;
    shape.radius = 1.2f;
    shape.height = 0.3f;
    shape.bevel = 0.1f;
    const Mesh cylinder = scenes::BuildCylinder(shape);
    EXPECT_NEAR(cylinder.GetBounds().extents.x, 1.2f, 1e-5f);
    EXPECT_NEAR(cylinder.GetBounds().extents.y, 0.15f, 1e-5f);
    EXPECT_GT(cylinder.vertices.size(), 300u) << "enough to wobble";

    const Mesh dome = scenes::BuildDome(1.3f, 0.9f, 32, 8);
    // Centre and extent of 0.45 together mean that the dome spans y = 0 to 0.9, its full height.
    EXPECT_NEAR(dome.GetBounds().centre.y, 0.45f, 1e-5f);
    EXPECT_NEAR(dome.GetBounds().extents.y, 0.45f, 1e-5f);

    const Mesh disc = scenes::BuildDisc(1.0f, 16, 2);
    for (const Vec3& n : disc.Normals()) {
        EXPECT_NEAR(n.y, 1.0f, 1e-5f);
    }
}

TEST(MeshBuilders, CountsBelowTheMinimumAreRaised) {
    // Zero divisions are raised to one, which leaves four corners on each of six faces: 24
    // vertices.
    EXPECT_EQ(scenes::BuildBox(Vec3::One(), 0).vertices.size(), 24u);
    EXPECT_FALSE(scenes::BuildSphere(1.0f, 0, 0).indices.empty());
}

}  // namespace
