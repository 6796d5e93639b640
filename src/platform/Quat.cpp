#include "platform/Quat.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float WrapDegrees(float deg) {
    float wrapped = std::fmod(deg, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative number can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 n = axis.Normalized();
    const float half = degrees * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 degrees) {
    return AngleAxis(degrees.y, Vec3::Up()) * AngleAxis(degrees.x, Vec3::Right()) *
           AngleAxis(degrees.z, Vec3::Forward());
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.Normalized();
    if (f.LengthSquared() < 1e-12f) {
        return Identity();
    }
    Vec3 r = Cross(up, f).Normalized();
    if (r.LengthSquared() < 1e-12f) {
        // Forward is parallel to up: any right axis will do, pick one that is stable.
        r = Cross(Vec3::Forward(), f).Normalized();
        if (r.LengthSquared() < 1e-12f) {
            r = Vec3::Right();
        }
    }
    const Vec3 u = Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    Quat q;
    const float trace = m00 + m11 + m22;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Vec3 Quat::ToEuler() const {
    // Rotation matrix entries of R = Ry * Rx * Rz.
    const float r02 = 2.0f * (x * z + w * y);
    const float r12 = 2.0f * (y * z - w * x);
    const float r22 = 1.0f - 2.0f * (x * x + y * y);
    const float r00 = 1.0f - 2.0f * (y * y + z * z);
    const float r20 = 2.0f * (x * z - w * y);
    // atan2 rather than asin: asin is so flat near 90 degrees that it reads 90 back as 89.97.
    const float cosX = std::hypot(r02, r22);
    const float ax = std::atan2(-r12, cosX);
    // Near x = +-90, y and z turn about the same axis and r02, r22 are little but rounding
    // noise: put the shared turn in y.
    const float ay = cosX > 1e-5f ? std::atan2(r02, r22) : std::atan2(-r20, r00);
    // z is what is left once x and y are undone. Taking it from the remainder, not from matrix
    // entries, lets it absorb the noise in y close to the gimbal, so the angles read back still
    // rebuild this rotation.
    const Quat undoX{-std::sin(ax * 0.5f), 0.0f, 0.0f, std::cos(ax * 0.5f)};
    const Quat undoY{0.0f, -std::sin(ay * 0.5f), 0.0f, std::cos(ay * 0.5f)};
    const Quat rest = undoX * (undoY * *this);
    const float az = 2.0f * std::atan2(rest.z, rest.w);
    return {WrapDegrees(ax * kRadToDeg), WrapDegrees(ay * kRadToDeg), WrapDegrees(az * kRadToDeg)};
}

Quat Quat::Normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-12f) {
        return Identity();
    }
    return {x / len, y / len, z / len, w / len};
}

Vec3 Quat::Rotate(Vec3 v) const {
    const Vec3 u{x, y, z};
    const Vec3 t = Cross(u, v) * 2.0f;
    return v + t * w + Cross(u, t);
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

float Dot(Quat a, Quat b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

// Both Angle and Slerp work on the relative rotation with atan2: acos of a dot product near 1
// loses most of its digits, which made small angles read as 0 or 10% off.
float Angle(Quat a, Quat b) {
    const Quat r = a.Inverse() * b;
    const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(s, std::fabs(r.w)) * kRadToDeg;
}

Quat Slerp(Quat a, Quat b, float t) {
    if (t <= 0.0f) {
        return a;
    }
    if (t >= 1.0f) {
        return b;
    }
    Quat r = (a.Inverse() * b).Normalized();
    if (r.w < 0.0f) {
        // The shorter way round.
        r = {-r.x, -r.y, -r.z, -r.w};
    }
    const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    if (s == 0.0f) {
        return a;
    }
    const float half = std::atan2(s, r.w) * t;
    const float k = std::sin(half) / s;
    return (a * Quat{r.x * k, r.y * k, r.z * k, std::cos(half)}).Normalized();
}

Quat Nlerp(Quat a, Quat b, float t) {
    if (t <= 0.0f) {
        return a;
    }
    if (t >= 1.0f) {
        return b;
    }
    // The shorter way round.
    const float tb = Dot(a, b) < 0.0f ? -t : t;
    const float ta = 1.0f - t;
    return Quat{a.x * ta + b.x * tb, a.y * ta + b.y * tb, a.z * ta + b.z * tb, a.w * ta + b.w * tb}
        .Normalized();
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle <= maxDegrees || angle == 0.0f) {
        return to;
    }
    return Slerp(from, to, maxDegrees / angle);
}

}  // namespace platform
