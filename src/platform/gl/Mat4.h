#pragma once

#include <array>

#include "platform/Quat.h"
#include "platform/Vec3.h"

namespace platform::gl {

// A 4x4 matrix stored column by column, as GL uniforms expect. Spaces are left-handed like the
// scene (+x right, +y up, +z forward); the projections below look along +z and map depth to
// GL's -1..1.
struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& At(int row, int column) { return m[static_cast<std::size_t>(column * 4 + row)]; }
    float At(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    const float* Data() const { return m.data(); }

    static Mat4 Identity() { return {}; }
    // Scale first, then rotation, then translation.
    static Mat4 Trs(Vec3 position, Quat rotation, Vec3 scale);
    // The inverse of a pose without scale: world to the space of a camera at that pose.
    static Mat4 InverseOfPose(Vec3 position, Quat rotation);
    // Vertical field of view in degrees; width / height aspect.
    static Mat4 Perspective(float fovDegrees, float aspect, float nearClip, float farClip);
    // `halfHeight` world units above and below the view axis.
    static Mat4 Orthographic(float halfHeight, float aspect, float nearClip, float farClip);

    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const;
    // The determinant of the upper 3x3: negative when the matrix mirrors, which turns the
    // winding of every triangle around.
    float Determinant3() const;
    // The inverse transpose of the upper 3x3, column by column: takes normals to world space
    // under non-uniform scale.
    std::array<float, 9> NormalMatrix() const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);

}  // namespace platform::gl
