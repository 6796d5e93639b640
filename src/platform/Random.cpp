#include "platform/Random.h"

#include <algorithm>

namespace platform {
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
// The stream selector of the reference generator's seq = 54, so a seed matches its published
// output and a regression in the bit stream shows against known numbers.
constexpr uint64_t kIncrement = (54ULL << 1) | 1ULL;

constexpr uint32_t kMax24 = (1U << 24) - 1U;

}  // namespace

void Random::Seed(uint64_t seed) {
    state_ = 0;
    Next();
    state_ += seed;
    Next();
}

uint32_t Random::Next() {
    const uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorShifted = static_cast<uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rot = static_cast<uint32_t>(old >> 59U);
    return (xorShifted >> rot) | (xorShifted << ((32U - rot) & 31U));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly, and one correctly rounded division maps the top
    // draw to exactly 1.
    return static_cast<float>(Next() >> 8U) / static_cast<float>(kMax24);
}

float Random::Range(float min, float max) {
    const double t = Value();
    // Separate statements so that no compiler fuses them into a multiply-add on some targets
    // and not others; double so that a span as wide as the float range does not overflow.
    const double span = static_cast<double>(max) - static_cast<double>(min);
    const double offset = span * t;
    const auto value = static_cast<float>(static_cast<double>(min) + offset);
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) {
        return min;
    }
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Draws below this threshold would make the low results more likely than the high ones.
    const uint32_t threshold = (0U - span) % span;
    uint32_t draw = Next();
    while (draw < threshold) {
        draw = Next();
    }
    return static_cast<int>(static_cast<int64_t>(min) + draw % span);
}

Vec3 Random::InsideUnitSphere() {
    // Odd integers in [-(2^24 - 1), 2^24 - 1] over 2^24: exact in a float, and the accept test
    // is exact integer arithmetic, so the sequence of rejections is the same everywhere.
    constexpr int64_t kRadius = int64_t{1} << 24;
    constexpr float kScale = 1.0f / static_cast<float>(kRadius);
    for (;;) {
        const int64_t a = 2 * static_cast<int64_t>(Next() >> 8U) - kMax24;
        const int64_t b = 2 * static_cast<int64_t>(Next() >> 8U) - kMax24;
        const int64_t c = 2 * static_cast<int64_t>(Next() >> 8U) - kMax24;
        if (a * a + b * b + c * c <= kRadius * kRadius) {
            return {static_cast<float>(a) * kScale, static_cast<float>(b) * kScale,
                    static_cast<float>(c) * kScale};
        }
    }
}

}  // namespace platform
