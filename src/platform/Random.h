#pragma once

#include <cstdint>

#include "platform/Vec3.h"

namespace platform {

// The game's one source of random numbers. A seed gives the same sequence on every compiler,
// standard library and platform (PCG32, with our own mapping to floats and ranges, and no
// floating point in any accept-or-reject decision), so a seeded headless run can be replayed.
// No call allocates; each is a few nanoseconds, fine to call per frame.
class Random {
public:
    explicit Random(uint64_t seed) { Seed(seed); }

    // Restarts the sequence: after Seed(s) the draws match those of a fresh Random(s).
    void Seed(uint64_t seed);

    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in the closed range between the two bounds, in either order; equal bounds give
    // that bound back.
    float Range(float min, float max);
    // Uniform over the integers min, ..., maxExclusive - 1, without modulo bias; an empty range
    // (maxExclusive <= min) gives min.
    int Range(int min, int maxExclusive);
    // Uniform inside the unit ball: every component is a multiple of 2^-24 and the length is at
    // most 1.
    Vec3 InsideUnitSphere();

private:
    uint32_t Next();

    uint64_t state_ = 0;
};

}  // namespace platform
