/*
 * Builds and applies the matrices that carry points from object to world to camera to clip space.
 * Vectors are columns, so in a * b the right factor acts first. Storage is column by column, so
 * each run of four values in the initialisers below is a column, not a row.
 */
#include "platform/gl/Mat4.h"

#include <cmath>

namespace platform::gl {

// The columns are the rotated axes, each stretched by its own scale. With no rotation, scale (2,
// 1, 1) and position (5, 0, 0), the point (1, 0, 0) lands at (7, 0, 0).
Mat4 Mat4::Trs(Vec3 position, Quat rotation, Vec3 scale) {
    const Vec3 x = rotation * Vec3::Right() * scale.x;
    const Vec3 y = rotation * Vec3::Up() * scale.y;
    const Vec3 z = rotation * Vec3::Forward() * scale.z;
    Mat4 r;
    r.m = {x.x, x.y, x.z, 0, y.x,        y.y,        y.z,        0,
           z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    return r;
}

Mat4 Mat4::InverseOfPose(Vec3 position, Quat rotation) {
    // The inverse of a rotation is its transpose: the camera's axes become the rows.
    const Vec3 x = rotation * Vec3::Right();
    const Vec3 y = rotation * Vec3::Up();
    const Vec3 z = rotation * Vec3::Forward();
    Mat4 r;
    // The last column is the camera position measured along its own axes and negated: an unrotated
    // camera at z = -10 puts the world origin at depth 10.
    r.m = {x.x,
           y.x,
           z.x,
           0,
           x.y,
           y.y,
           z.y,
           0,
           x.z,
           y.z,
           z.z,
           0,
           -Dot(x, position),
           -Dot(y, position),
           -Dot(z, position),
           1};
    return r;
}

// The 1 in the third column copies depth into w for the perspective divide. With near 1 and far 3
// the depth terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
Mat4 Mat4::Perspective(float fovDegrees, float aspect, float nearClip, float farClip) {
    const float f = 1.0f / std::tan(fovDegrees * 0.5f * 3.14159265f / 180.0f);
    const float depth = farClip - nearClip;
    Mat4 r;
    r.m = {f / aspect,
           0,
           0,
           0,
           0,
           f,
           0,
           0,
           0,
           0,
           (farClip + nearClip) / depth,
           1,
           0,
           0,
           -2.0f * farClip * nearClip / depth,
           0};
    return r;
}

// Here w stays 1, so size does not change with distance. Near 1 and far 3 give z - 2, again -1 to
// 1.
Mat4 Mat4::Orthographic(float halfHeight, float aspect, float nearClip, float farClip) {
    const float depth = farClip - nearClip;
    Mat4 r;
    r.m = {1.0f / (halfHeight * aspect),
           0,
           0,
           0,
           0,
           1.0f / halfHeight,
           0,
           0,
           0,
           0,
           2.0f / depth,
           0,
           0,
           0,
           -(farClip + nearClip) / depth,
           1};
    return r;
}

// Leaves w out, so it suits poses and not perspective matrices.
Vec3 Mat4::TransformPoint(Vec3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

Vec3 Mat4::TransformDirection(Vec3 d) const {
    return {At(0, 0) * d.x + At(0, 1) * d.y + At(0, 2) * d.z,
            At(1, 0) * d.x + At(1, 1) * d.y + At(1, 2) * d.z,
            At(2, 0) * d.x + At(2, 1) * d.y + At(2, 2) * d.z};
}

float Mat4::Determinant3() const {
    return At(0, 0) * (At(1, 1) * At(2, 2) - At(1, 2) * At(2, 1)) -
           At(0, 1) * (At(1, 0) * At(2, 2) - At(1, 2) * At(2, 0)) +
           At(0, 2) * (At(1, 0) * At(2, 1) - At(1, 1) * At(2, 0));
}

std::array<float, 9> Mat4::NormalMatrix() const {
    const float det = Determinant3();
    // A squashed-flat object has no inverse; any direction will do for its invisible normals.
    const float inv = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
    // The cofactor matrix equals the inverse transpose times the determinant.
    auto cof = [this](int r, int c) {
        // Wrapping the indices builds the cofactor's sign in: for r = 0, c = 1 it yields m12 * m20
        // - m10 * m22, already negated.
        const int r0 = (r + 1) % 3;
        const int r1 = (r + 2) % 3;
        const int c0 = (c + 1) % 3;
        const int c1 = (c + 2) % 3;
        return At(r0, c0) * At(r1, c1) - At(r0, c1) * At(r1, c0);
    };
    std::array<float, 9> n{};
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            n[static_cast<std::size_t>(c * 3 + r)] = cof(r, c) * inv;
        }
    }
    return n;
}

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a.At(row, k) * b.At(k, c);
            }
            r.At(row, c) = sum;
        }
    }
    return r;
}

}  // namespace platform::gl
