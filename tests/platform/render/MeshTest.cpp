#include <gtest/gtest.h>

#include <string>

#include "platform/render/Mesh.h"

using platform::Mesh;
using platform::Vec3;

namespace {

std::string Text(Vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << Text(actual) << " vs " << Text(expected);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << Text(actual) << " vs " << Text(expected);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << Text(actual) << " vs " << Text(expected);
}

// A 2 x 1 floor quad facing up, from x 1..3 and z 0..1 at height 0.5.
Mesh FloorQuad() {
    Mesh m;
    m.vertices = {{1, 0.5f, 0}, {1, 0.5f, 1}, {3, 0.5f, 1}, {3, 0.5f, 0}};
    // Clockwise seen from above.
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

}  // namespace

TEST(RenderMesh, FloorQuadGetsUpNormalsAndItsBounds) {
    Mesh m = FloorQuad();
    m.RecalculateBounds();
    m.RecalculateNormals();
    ExpectNear(m.GetBounds().centre, {2, 0.5f, 0.5f});
    ExpectNear(m.GetBounds().extents, {1, 0, 0.5f});
    ASSERT_EQ(m.Normals().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        ExpectNear(m.Normals()[i], Vec3::Up());
    }
    EXPECT_EQ(m.Version(), 2u);
}

TEST(RenderMesh, SharedVertexNormalWeighsFacesByArea) {
    Mesh m;
    // A floor triangle of area 2 facing up and a wall triangle of area 0.5 facing -z, meeting
    // at the origin.
    m.vertices = {{0, 0, 0}, {0, 0, 2}, {2, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.indices = {0, 1, 2, 0, 3, 4};
    m.RecalculateNormals();
    ExpectNear(m.Normals()[0], Vec3(0, 4, -1).Normalized());
    ExpectNear(m.Normals()[1], Vec3::Up());
    ExpectNear(m.Normals()[3], Vec3::Back());
}

TEST(RenderMesh, HalfEditedMeshesStayFinite) {
    struct Case {
        const char* name;
        void (*edit)(Mesh&);
    };
    const Case cases[] = {
        {"index past the vertices", [](Mesh& m) { m.indices.push_back(9); }},
        {"triangle pointing past the vertices",
         [](Mesh& m) {
             m.indices = {0, 1, 7};
         }},
        {"vertex no triangle uses",
         [](Mesh& m) {
             m.vertices.push_back({9, 9, 9});
         }},
    };
    for (const Case& c : cases) {
        Mesh m = FloorQuad();
        c.edit(m);
        m.RecalculateBounds();
        m.RecalculateNormals();
        ASSERT_EQ(m.Normals().size(), m.vertices.size()) << c.name;
        for (std::size_t i = 0; i < m.vertices.size(); ++i) {
            const float n = m.Normals()[i].Length();
            EXPECT_TRUE(n == 0.0f || std::abs(n - 1.0f) < 1e-5f) << c.name << " normal " << i;
        }
    }
}

TEST(RenderMesh, RecalculatingAnUnchangedVertexCountReusesStorage) {
    Mesh m = FloorQuad();
    m.RecalculateNormals();
    const Vec3* normals = m.Normals().data();
    // A wobble moves vertices every frame without changing their number.
    m.vertices[2].y = 1.5f;
    m.RecalculateNormals();
    EXPECT_EQ(m.Normals().data(), normals);
}

// Normals asked for are worked out from the mesh as it is when they are read; normals given by
// hand stay until they are asked to be recalculated.
TEST(RenderMesh, NormalsFollowTheMeshAsItIsWhenRead) {
    Mesh m = FloorQuad();
    m.SetNormals(std::vector<Vec3>(4, Vec3::Left()));
    m.vertices[2].y = 9.0f;
    ExpectNear(m.Normals()[0], Vec3::Left());
    m.vertices[2].y = 0.5f;
    m.RecalculateNormals();
    // Turned upside down after the request: the faces now look down.
    for (Vec3& v : m.vertices) {
        v.z = 1.0f - v.z;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        ExpectNear(m.Normals()[i], Vec3::Down());
    }
}
