/*
 * Checks the seeded random generator: the exact sequence for a seed, the limits of each kind of
 * draw, and how evenly the draws spread. The seeds are fixed, so the statistical checks give the
 * same answer on every run and cannot fail by chance. Float ranges include both bounds, while int
 * ranges leave out the upper one, and the argument types choose between them.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/Random.h"

namespace platform {
namespace {

TEST(RandomSequence, MatchesTheReferenceGeneratorForAKnownSeed) {
    // The first outputs of the reference PCG32 seeded with 42 on stream 54. If these change,
    // every recorded seeded run changes with them.
    const uint32_t reference[] = {0xa15c02b7U, 0x7b47f409U, 0xba1d3330U,
                                  0x83d2f293U, 0xbfa4784bU, 0xcbed606eU};
    Random random(42);
    for (const uint32_t bits : reference) {
        // The top 24 of 32 bits fit a float exactly, so equality is fair here. 0xa15c02b7 gives
        // 10574850 / 16777215, about 0.6303. Dividing by 2^24 - 1 rather than 2^24 means the
        // largest draw is exactly 1.
        const float expected = static_cast<float>(bits >> 8U) / 16777215.0f;
        EXPECT_EQ(random.Value(), expected);
    }
}

TEST(RandomSequence, SameSeedSameDrawsAndReseedingRestarts) {
    Random a(12345);
    Random b(12345);
    Random other(12346);
    std::array<float, 64> first{};
    int differing = 0;
    for (float& v : first) {
        v = a.Range(-10.0f, 10.0f);
        EXPECT_EQ(v, b.Range(-10.0f, 10.0f));
        differing += v != other.Range(-10.0f, 10.0f) ? 1 : 0;
    }
    // Neighbouring seeds must give unrelated draws. A few of the 64 may coincide, so not all of
    // them have to differ.
    EXPECT_GT(differing, 60);
    // Both generators have made the same draws so far, so they must stay in step through int and
    // sphere draws too. Whole-number arguments pick the int overload.
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    EXPECT_EQ(a.InsideUnitSphere(), b.InsideUnitSphere());

    // By now the generator has gone well past the first 64 draws, so matching them again shows
    // that seeding resets the whole state.
    a.Seed(12345);
    for (const float v : first) {
        EXPECT_EQ(a.Range(-10.0f, 10.0f), v);
    }
}

TEST(RandomRange, FloatsStayWithinTheClosedRange) {
    struct Case {
        float min;
        float max;
    };
    // The bounds may come in either order. From -3e38 to 3e38 the width is 6e38, more than a float
    // can hold, so computing max - min in float would give infinity.
    const Case cases[] = {{0.0f, 1.0f},   {-1.0f, 1.0f},   {5.0f, 5.0f},       {10.0f, -10.0f},
                          {1e-7f, 2e-7f}, {-3e38f, 3e38f}, {100.0f, 100.001f}, {-0.5f, -0.25f}};
    Random random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + " " + std::to_string(c.max));
        const float lo = c.min < c.max ? c.min : c.max;
        const float hi = c.min < c.max ? c.max : c.min;
        // Each starts at the opposite end, so the first draw replaces it unless it already sits
        // there.
        float seenLo = hi;
        float seenHi = lo;
        for (int i = 0; i < 20000; ++i) {
            const float v = random.Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
            seenLo = v < seenLo ? v : seenLo;
            seenHi = v > seenHi ? v : seenHi;
        }
        // The draws spread over the range rather than bunching at one end.
        const double span = static_cast<double>(hi) - lo;
        // With 20000 draws, some must land in the lowest and the highest hundredth of the range.
        // The width is a double because of the widest case, and for equal bounds both sides are 0.
        EXPECT_LE(seenLo - static_cast<double>(lo), 0.01 * span);
        EXPECT_GE(seenHi - static_cast<double>(lo), 0.99 * span);
    }
}

TEST(RandomRange, EqualBoundsGiveThatBound) {
    Random random(3);
    EXPECT_EQ(random.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(random.Range(-1e30f, -1e30f), -1e30f);
}

TEST(RandomRange, IntsCoverTheHalfOpenRangeEvenly) {
    struct Case {
        int min;
        int maxExclusive;
    };
    const Case cases[] = {{0, 2}, {0, 10}, {-5, 5}, {7, 8}, {-100, -97}, {1000, 1013}};
    Random random(99);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + " " + std::to_string(c.maxExclusive));
        const int span = c.maxExclusive - c.min;
        // The widest case spans 13 values. One spanning more than 16 would write past the end of
        // this array.
        std::array<int, 16> counts{};
        const int draws = 2000 * span;
        for (int i = 0; i < draws; ++i) {
            const int v = random.Range(c.min, c.maxExclusive);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.maxExclusive);
            ++counts[static_cast<size_t>(v - c.min)];
        }
        // Both ends are reached and no value is starved: each is within 15% of its share.
        for (int k = 0; k < span; ++k) {
            // Each value expects 2000 draws, and 15% is 300 either way. Chance alone strays by
            // about 45, so leaving these limits points to a real bias.
            EXPECT_GT(counts[static_cast<size_t>(k)], 1700) << "value " << c.min + k;
            EXPECT_LT(counts[static_cast<size_t>(k)], 2300) << "value " << c.min + k;
        }
    }
}

TEST(RandomRange, IntsCopeWithEmptyAndExtremeRanges) {
    Random random(5);
    // An empty or reversed range has nothing to draw from, so the lower argument comes back.
    EXPECT_EQ(random.Range(3, 3), 3);
    EXPECT_EQ(random.Range(3, -4), 3);
    for (int i = 0; i < 1000; ++i) {
        // This range holds 2^32 - 1 values, more than an int can count, so the width needs an
        // unsigned or wider type.
        const int full = random.Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(full, INT32_MAX);
        const int top = random.Range(INT32_MAX - 2, INT32_MAX);
        ASSERT_GE(top, INT32_MAX - 2);
        ASSERT_LT(top, INT32_MAX);
    }
}

TEST(RandomValue, StaysWithinZeroToOne) {
    Random random(11);
    double sum = 0.0;
    for (int i = 0; i < 100000; ++i) {
        const float v = random.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    // The mean of this many even draws strays by about 0.001, so the limit only catches a real
    // lean.
    EXPECT_NEAR(sum / 100000.0, 0.5, 0.01);
}

TEST(RandomInsideUnitSphere, StaysInsideAndFillsTheBall) {
    Random random(2024);
    int inInnerHalf = 0;
    Vec3 sum;
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const Vec3 p = random.InsideUnitSphere();
        // No tolerance: even rounding must not put a point outside the ball.
        ASSERT_LE(p.Length(), 1.0f);
        // Picking the radius evenly would put half the points in here instead of 0.5 cubed =
        // 0.125.
        inInnerHalf += p.Length() <= 0.5f ? 1 : 0;
        sum += p;
    }
    // Uniform in volume: an eighth of the points lie within half the radius, and they centre
    // on the origin.
    EXPECT_NEAR(static_cast<double>(inInnerHalf) / kDraws, 0.125, 0.01);
    EXPECT_LT((sum / static_cast<float>(kDraws)).Length(), 0.01f);
}

}  // namespace
}  // namespace platform
