/*
 * Checks date stepping on a settable clock, read through the Clock interface, and that the system
 * clock yields a valid date.
 */
#include <gtest/gtest.h>

#include "platform/FixedClock.h"
#include "platform/SystemClock.h"

namespace platform {
namespace {

TEST(FixedClock, SaysTheDayItIsToldAndMovesOnByWholeDays) {
    FixedClock clock({2026, 2, 27});
    const Clock& asService = clock;
    EXPECT_EQ(asService.Today(), (Date{2026, 2, 27}));
    clock.AdvanceDays(2);
    // 2026 is not a leap year, so two days after 27 February is 1 March.
    EXPECT_EQ(asService.Today(), (Date{2026, 3, 1}));
    clock.AdvanceDays(-1);
    EXPECT_EQ(asService.Today(), (Date{2026, 2, 28}));
    clock.Set({2027, 12, 31});
    clock.AdvanceDays(1);
    EXPECT_EQ(asService.Today(), (Date{2028, 1, 1}));
}

TEST(SystemClock, GivesAValidDate) {
    const SystemClock clock;
    EXPECT_TRUE(IsValid(clock.Today()));
}

}  // namespace
}  // namespace platform
