/*
 * Checks that MoveTowards walks a straight line in equal steps, lands exactly on the target and
 * stays put for a zero step. Each table row is walked to its end while the distances are measured.
 */
#include <gtest/gtest.h>

#include "platform/Vec3.h"

namespace platform {
namespace {

TEST(Vec3MoveTowards, StepsAlongTheLineAndStopsExactlyOnTarget) {
    struct Case {
        Vec3 from;
        Vec3 to;
        float step;
        int stepsNeeded;
    };
    // Distance 10 at step 3 visits 3, 6, 9 and then 10, so four steps; a start already on the
    // target needs none.
    const Case cases[] = {
        {{0, 0, 0}, {10, 0, 0}, 1.0f, 10},
        {{0, 0, 0}, {10, 0, 0}, 3.0f, 4},
        {{0, 0, 0}, {10, 0, 0}, 100.0f, 1},
        {{1, 2, 3}, {-4, 6, 0.5f}, 0.1f, 69},
        {{0.1f, 0.1f, 0.1f}, {0.3f, 0.3f, 0.3f}, 0.01f, 35},
        {{5, 5, 5}, {5, 5, 5}, 1.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stepsNeeded);
        Vec3 p = c.from;
        int steps = 0;
        // The bound allows one step too many, so a walk that misses fails the count instead of
        // looping forever.
        while (!(p == c.to) && steps <= c.stepsNeeded) {
            const Vec3 next = MoveTowards(p, c.to, c.step);
            EXPECT_LE(Distance(p, next), c.step * (1.0f + 1e-5f));
            if (!(next == c.to)) {
                EXPECT_NEAR(Distance(p, next), c.step, c.step * 1e-4f);
                EXPECT_NEAR(Distance(next, c.to), Distance(p, c.to) - c.step, 1e-4f);
            }
            p = next;
            ++steps;
        }
        EXPECT_TRUE(p == c.to);
        EXPECT_EQ(steps, c.stepsNeeded);
    }
}

TEST(Vec3MoveTowards, ZeroStepHoldsStill) {
    const Vec3 from{1, 2, 3};
    EXPECT_TRUE(MoveTowards(from, {4, 5, 6}, 0.0f) == from);
}

}  // namespace
}  // namespace platform
