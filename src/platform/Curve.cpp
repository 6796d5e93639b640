#include "platform/Curve.h"

#include <algorithm>
#include <utility>

namespace platform {

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

float Curve::Evaluate(float t) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    // Written so that a NaN time also lands on the first key.
    if (!(t >= keys_.front().time)) {
        return keys_.front().value;
    }
    // The first key after t. The one before it is the last at or before t, so the span is
    // never empty and, of keys sharing a time, the last one wins.
    const auto right = std::upper_bound(
        keys_.begin(), keys_.end(), t, [](float time, const Keyframe& k) { return time < k.time; });
    if (right == keys_.end()) {
        return keys_.back().value;
    }
    const Keyframe& a = *(right - 1);
    const Keyframe& b = *right;
    const float span = b.time - a.time;
    const float s = (t - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace platform
