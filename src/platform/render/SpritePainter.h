#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "platform/Color.h"
#include "platform/Vec2.h"

namespace platform {

// Paints one square picture of the sprite atlas from signed distance functions: a shape is a
// function of a point in -1..1 (x right, y up) that is negative inside and returns distances in
// the same units. Layers are composited over what is there, edges anti-aliased over a texel,
// into premultiplied RGBA bytes.
class SpritePainter {
public:
    SpritePainter(uint8_t* topLeft, int strideBytes, int size)
        : pixels_(topLeft), stride_(strideBytes), size_(size) {}

    template <class Sdf>
    void Fill(Sdf distance, Color colour) {
        const float texel = 2.0f / static_cast<float>(size_);
        // Distances change by at most their distance moved (twice that allowed, for shapes
        // built loosely), so a block whose centre lies farther from the outline than its corners
        // is wholly inside or outside, and only blocks along the outline are shaded pixel by
        // pixel: the same picture several times faster.
        const float reach = 2.0f * (kBlock * 0.5f * 1.4143f * texel) + texel;
        for (int by = 0; by < size_; by += kBlock) {
            for (int bx = 0; bx < size_; bx += kBlock) {
                const int ex = std::min(bx + kBlock, size_);
                const int ey = std::min(by + kBlock, size_);
                const float centre = distance(Between(bx, by, ex, ey));
                if (centre > reach) {
                    continue;
                }
                for (int y = by; y < ey; ++y) {
                    for (int x = bx; x < ex; ++x) {
                        const float coverage =
                            centre < -reach
                                ? 1.0f
                                : std::clamp(0.5f - distance(PointAt(x, y)) / texel, 0.0f, 1.0f);
                        if (coverage > 0.0f) {
                            Over(x, y, colour, coverage);
                        }
                    }
                }
            }
        }
    }

    // A soft disc of `colour` fading out from the centre to radius 1.
    void Glow(Color colour);

private:
    static constexpr int kBlock = 4;

    // The centre of the pixels [x0, x1) x [y0, y1).
    Vec2 Between(int x0, int y0, int x1, int y1) const {
        const Vec2 a = PointAt(x0, y0);
        const Vec2 b = PointAt(x1 - 1, y1 - 1);
        return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    }
    Vec2 PointAt(int x, int y) const {
        const float s = static_cast<float>(size_);
        return {(static_cast<float>(x) + 0.5f) / s * 2.0f - 1.0f,
                1.0f - (static_cast<float>(y) + 0.5f) / s * 2.0f};
    }
    void Over(int x, int y, Color colour, float coverage);

    uint8_t* pixels_;
    int stride_;
    int size_;
};

// Distance functions for the pictures, all in the painter's -1..1 units.
namespace sdf {

inline float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

inline float Circle(Vec2 p, Vec2 centre, float radius) {
    return Length(p - centre) - radius;
}

// A box of half sizes `half` with corners rounded by `radius`.
inline float Box(Vec2 p, Vec2 centre, Vec2 half, float radius = 0.0f) {
    const Vec2 q{std::fabs(p.x - centre.x) - half.x + radius,
                 std::fabs(p.y - centre.y) - half.y + radius};
    const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// A segment from a to b thickened by `radius`.
inline float Capsule(Vec2 p, Vec2 a, Vec2 b, float radius) {
    const Vec2 pa = p - a;
    const Vec2 ba = b - a;
    const float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
    return Length(pa - ba * h) - radius;
}

inline float Ring(Vec2 p, Vec2 centre, float radius, float halfThickness) {
    return std::fabs(Length(p - centre) - radius) - halfThickness;
}

inline float Ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
    // Not exact, but close enough near the outline, which is all anti-aliasing needs.
    const Vec2 q{(p.x - centre.x) / radii.x, (p.y - centre.y) / radii.y};
    return (Length(q) - 1.0f) * std::min(radii.x, radii.y);
}

// A closed polygon, corners in either winding.
inline float Polygon(Vec2 p, std::initializer_list<Vec2> corners) {
    const Vec2* v = corners.begin();
    const std::size_t n = corners.size();
    float d = Dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        const Vec2 e = v[j] - v[i];
        const Vec2 w = p - v[i];
        const Vec2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        d = std::min(d, Dot(b, b));
        const bool c1 = p.y >= v[i].y;
        const bool c2 = p.y < v[j].y;
        const bool c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) {
            s = -s;
        }
    }
    return s * std::sqrt(d);
}

// `p` turned by -degrees about `centre`: shapes drawn at the result appear turned by +degrees.
inline Vec2 Turn(Vec2 p, Vec2 centre, float degrees) {
    const float a = -degrees * 3.14159265f / 180.0f;
    const Vec2 d = p - centre;
    return {centre.x + d.x * std::cos(a) - d.y * std::sin(a),
            centre.y + d.x * std::sin(a) + d.y * std::cos(a)};
}

inline float Union(float a, float b) {
    return std::min(a, b);
}
inline float Subtract(float from, float cut) {
    return std::max(from, -cut);
}
inline float Intersect(float a, float b) {
    return std::max(a, b);
}

}  // namespace sdf

}  // namespace platform
