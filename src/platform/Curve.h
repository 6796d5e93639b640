#pragma once

#include <vector>

namespace platform {

// One point of a Curve. Tangents are slopes, in value per unit of time: inTangent shapes the
// span arriving at this key, outTangent the span leaving it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

// A value over time through keyframes, smooth between them (cubic Hermite) and held flat
// beyond the first and last keys. No keys evaluates to 0; one key is a constant.
class Curve {
public:
    Curve() = default;
    // Keys may come in any order; keys sharing a time keep their given order, which makes a
    // step: the last of them holds from that time on.
    explicit Curve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1); equal times give a step to v1.
    static Curve Linear(float t0, float v0, float t1, float v1);
    // Leaves v0 and arrives at v1 with zero slope.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);

    // Binary search and a cubic: cheap, and never allocates.
    float Evaluate(float t) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace platform
