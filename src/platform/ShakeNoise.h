#pragma once

#include <cstdint>

namespace platform {

// A smooth, repeatable wiggle for camera shakes: one-dimensional gradient noise. It is 0 at
// every whole number, stays within -1..1, has no jumps in value or slope, and repeats every
// kShakeNoisePeriod units, so a long shake can wrap its coordinate without a seam and without
// losing float precision. Each channel is an unrelated curve (one per shaken axis).
inline constexpr float kShakeNoisePeriod = 256.0f;

float ShakeNoise(float x, uint32_t channel);

}  // namespace platform
