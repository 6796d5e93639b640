/*
 * Checks the matrices by the points, directions and normals they map. Depth runs along +z in view
 * space and lands between -1 at the near plane and 1 at the far one.
 */
#include <gtest/gtest.h>

#include "platform/gl/Mat4.h"

namespace {

using platform::Quat;
using platform::Vec3;
using platform::gl::Mat4;

// Clip space to normalised device coordinates.
Vec3 Project(const Mat4& m, Vec3 p) {
    // The fourth row gives w, and dividing by it is what makes far things small; the orthographic
    // test needs no such division.
    const float w = m.At(3, 0) * p.x + m.At(3, 1) * p.y + m.At(3, 2) * p.z + m.At(3, 3);
    return m.TransformPoint(p) / w;
}

TEST(Mat4Test, PerspectiveLooksAlongForwardAndMapsTheClipPlanesToMinusOneAndOne) {
    const Mat4 p = Mat4::Perspective(60.0f, 1.0f, 0.5f, 100.0f);
    EXPECT_NEAR(Project(p, {0, 0, 0.5f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(Project(p, {0, 0, 100.0f}).z, 1.0f, 1e-4f);
    // A point right and up ends right and up on screen.
    const Vec3 ndc = Project(p, {1.0f, 1.0f, 10.0f});
    EXPECT_GT(ndc.x, 0.0f);
    EXPECT_GT(ndc.y, 0.0f);
    // At the edge of a 60 degree view: tan(30) * distance.
    EXPECT_NEAR(Project(p, {0.0f, 0.57735f * 10.0f, 10.0f}).y, 1.0f, 1e-4f);
}

TEST(Mat4Test, OrthographicSizeIsHalfTheViewHeight) {
    const Mat4 o = Mat4::Orthographic(5.0f, 0.5f, 0.1f, 50.0f);
    EXPECT_NEAR(o.TransformPoint({0.0f, 5.0f, 10.0f}).y, 1.0f, 1e-5f);
    // Half the height is 5 and the aspect 0.5, so the right edge lies at 5 * 0.5 = 2.5.
    EXPECT_NEAR(o.TransformPoint({2.5f, 0.0f, 10.0f}).x, 1.0f, 1e-5f);
    EXPECT_NEAR(o.TransformPoint({0.0f, 0.0f, 0.1f}).z, -1.0f, 1e-5f);
}

TEST(Mat4Test, InverseOfPoseUndoesThePose) {
    const Vec3 position{3.0f, -2.0f, 7.0f};
    const Quat rotation = Quat::Euler(20.0f, 45.0f, 10.0f);
    const Mat4 pose = Mat4::Trs(position, rotation, Vec3::One());
    const Vec3 back = Mat4::InverseOfPose(position, rotation)
                          .TransformPoint(pose.TransformPoint({1.0f, 2.0f, 3.0f}));
    EXPECT_NEAR(back.x, 1.0f, 1e-4f);
    EXPECT_NEAR(back.y, 2.0f, 1e-4f);
    EXPECT_NEAR(back.z, 3.0f, 1e-4f);
}

TEST(Mat4Test, NormalsStayPerpendicularUnderNonUniformScale) {
    const Mat4 m = Mat4::Trs(Vec3::Zero(), Quat::Euler(0.0f, 30.0f, 0.0f), {4.0f, 1.0f, 1.0f});
    const std::array<float, 9> n = m.NormalMatrix();
    // A surface along (1, 1, 0) in the object, with normal (1, -1, 0).
    const Vec3 along = m.TransformDirection({1.0f, 1.0f, 0.0f});
    // The nine floats run column by column. Before the rotation, the direction becomes (4, 1, 0)
    // and the normal must become a multiple of (0.25, -1, 0), as 4 * 0.25 - 1 = 0; scaled like the
    // direction it would give 16 - 1 = 15.
    const Vec3 normal{n[0] * 1 + n[3] * -1, n[1] * 1 + n[4] * -1, n[2] * 1 + n[5] * -1};
    EXPECT_NEAR(Dot(along, normal), 0.0f, 1e-4f);
    EXPECT_LT(Mat4::Trs({}, Quat::Identity(), {-1.0f, 1.0f, 1.0f}).Determinant3(), 0.0f);
}

}  // namespace
