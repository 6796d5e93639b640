/*
 * Checks the noise curve behind camera shake: zero at whole numbers, bounded, continuous, periodic
 * and different for each channel.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ShakeNoise.h"

using platform::kShakeNoisePeriod;
using platform::ShakeNoise;

TEST(CameraShakeNoise, IsZeroOnWholeNumbersAndStaysWithinOne) {
    float peak = 0.0f;
    for (uint32_t channel = 0; channel < 8; ++channel) {
        for (int i = -300; i <= 300; ++i) {
            EXPECT_EQ(ShakeNoise(static_cast<float>(i), channel), 0.0f);
        }
        for (float x = -10.0f; x < 10.0f; x += 0.01f) {
            const float n = ShakeNoise(x, channel);
            EXPECT_LE(std::fabs(n), 1.0f) << x;
            peak = std::max(peak, std::fabs(n));
        }
    }
    // Not a flat line either.
    EXPECT_GT(peak, 0.3f);
}

TEST(CameraShakeNoise, HasNoJumps) {
    // The slope is bounded, so nearby points give nearby values, across cell borders too.
    const float step = 1e-3f;
    for (float x = -5.0f; x < 5.0f; x += 0.037f) {
        // Allows a slope of up to 20, so a step of 0.001 may change the value by at most 0.02. A
        // break at a cell border would exceed that.
        EXPECT_LT(std::fabs(ShakeNoise(x + step, 3) - ShakeNoise(x, 3)), 20.0f * step) << x;
    }
}

TEST(CameraShakeNoise, RepeatsEveryPeriodAndDiffersByChannel) {
    int differing = 0;
    for (float x = 0.25f; x < 20.0f; x += 0.5f) {
        // Adding the period costs the float some low bits, so the values are compared with a
        // tolerance.
        EXPECT_NEAR(ShakeNoise(x, 1), ShakeNoise(x + kShakeNoisePeriod, 1), 1e-4f) << x;
        EXPECT_NEAR(ShakeNoise(x, 1), ShakeNoise(x - kShakeNoisePeriod, 1), 1e-4f) << x;
        // The samples sit at quarters such as 0.25 and 0.75. At whole numbers both channels are
        // zero and could not differ. More than 30 of the 40 must.
        differing += ShakeNoise(x, 1) != ShakeNoise(x, 2);
    }
    EXPECT_GT(differing, 30);
}
