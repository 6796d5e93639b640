#include "platform/ShakeNoise.h"

#include <cmath>

namespace platform {

namespace {

uint32_t Mix(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

// The slope at a lattice point, -1 to 1. Only the low 8 bits of the point count, which is
// what makes the noise repeat every 256 units.
float Gradient(int32_t point, uint32_t channel) {
    const uint32_t h = Mix((static_cast<uint32_t>(point) & 0xFFU) | (channel << 8));
    return static_cast<float>(h >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

}  // namespace

float ShakeNoise(float x, uint32_t channel) {
    const float cell = std::floor(x);
    const int32_t i = static_cast<int32_t>(cell);
    const float f = x - cell;
    const float fromLeft = Gradient(i, channel) * f;
    const float fromRight = Gradient(i + 1, channel) * (f - 1.0f);
    // Quintic blend: the joins between cells are smooth in slope and curvature.
    const float s = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    // Two half-weighted slopes meet at most 0.5 high mid-cell; doubled to fill -1..1.
    return 2.0f * (fromLeft + s * (fromRight - fromLeft));
}

}  // namespace platform
