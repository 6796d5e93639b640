#pragma once

#include "platform/Vec3.h"

namespace platform {

// A rotation. Euler angles are in degrees and are applied z first, then x, then y; read back
// they lie in [0, 360).
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static Quat AngleAxis(float degrees, Vec3 axis);
    static Quat Euler(Vec3 degrees);
    static Quat Euler(float xDeg, float yDeg, float zDeg) { return Euler({xDeg, yDeg, zDeg}); }
    // The rotation whose forward (+z) is `forward` and whose up is as close to `up` as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());

    Vec3 ToEuler() const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    Vec3 Rotate(Vec3 v) const;

    constexpr bool operator==(const Quat&) const = default;
};

// a * b applies b first, then a.
Quat operator*(Quat a, Quat b);
inline Vec3 operator*(Quat q, Vec3 v) {
    return q.Rotate(v);
}

float Dot(Quat a, Quat b);
// The angle in degrees between two rotations (0 to 180).
float Angle(Quat a, Quat b);
Quat Slerp(Quat a, Quat b, float t);
// As Slerp, by normalising the straight blend of the two: the turn does not go at an even
// speed, which no one sees over the few degrees between two physics steps, and it costs a
// tenth of Slerp's trigonometry.
Quat Nlerp(Quat a, Quat b, float t);
// Turns `from` towards `to` by at most `maxDegrees`, stopping exactly on `to`.
Quat RotateTowards(Quat from, Quat to, float maxDegrees);

}  // namespace platform
