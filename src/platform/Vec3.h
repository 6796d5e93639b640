/*
 * Value-type vector maths in floats, for points, directions and per-axis factors alike. The
 * operators return new vectors and the compound forms are built on them, so each formula is
 * written once. Length is the base for Normalized, Distance and MoveTowards, which are the
 * functions here that take a square root.
 */
#pragma once

#include <cmath>

namespace platform {

// A point or direction in world units: +x right, +y up, +z forward along the road.
struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float xIn, float yIn, float zIn) : x(xIn), y(yIn), z(zIn) {}

    static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vec3 Back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // Dividing by zero is not checked here; Normalized tests the length before it uses this.
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr Vec3& operator*=(float s) { return *this = *this * s; }
    // Exact comparison per component, with no tolerance, so results of different roundings may
    // differ.
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // Skips the square root; compare it with a squared distance, such as 25 for a radius of 5.
    constexpr float LengthSquared() const { return x * x + y * y + z * z; }
    // A zero vector stays zero rather than turning into NaNs.
    Vec3 Normalized() const {
        const float len = Length();
        return len > 1e-6f ? *this / len : Zero();
    }
};

constexpr Vec3 operator*(float s, Vec3 v) {
    return v * s;
}
constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    // Order matters: Cross(Right(), Up()) gives Forward(), and swapping the two gives Back().
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    // t is not clamped: from 0 to 10, a t of 1.5 gives 15.
    return a + (b - a) * t;
}

// Moves `current` straight towards `target` by at most `maxStep`, stopping exactly on the target.
inline Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    const Vec3 delta = target - current;
    const float dist = delta.Length();
    // The second test keeps a zero distance out of the division below even when maxStep is
    // negative.
    if (dist <= maxStep || dist < 1e-9f) {
        return target;
    }
    // Going from 0 to 10 with a maxStep of 3 scales delta by 0.3 and lands on 3.
    return current + delta * (maxStep / dist);
}

}  // namespace platform
