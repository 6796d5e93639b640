/*
 * Checks how the touch screen treats positions that are not numbers, and that infinite ones are
 * accepted.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/TouchScreen.h"

namespace platform {
namespace {

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(TouchScreenPosition, APressAtNoNumberIsDroppedAndItsReleaseWithIt) {
    // One bad coordinate is enough to drop the press. The later release then has no touch to end,
    // and must not create one.
    const float points[][2] = {{kNan, 10.0f}, {10.0f, kNan}, {kNan, kNan}};
    for (const auto& p : points) {
        TouchScreen touch;
        touch.Down(3, p[0], p[1]);
        touch.BeginFrame();
        EXPECT_EQ(touch.TouchCount(), 0);
        touch.Up(3);
        touch.BeginFrame();
        EXPECT_EQ(touch.TouchCount(), 0);
    }
}

TEST(TouchScreenPosition, AMoveToNoNumberKeepsTheLastPositionAndAFarOneIsKept) {
    TouchScreen touch;
    touch.Down(1, 100.0f, 200.0f);
    touch.BeginFrame();
    // The whole move is ignored, including its valid y of 300, so the touch counts as not having
    // moved.
    touch.Move(1, kNan, 300.0f);
    touch.BeginFrame();
    ASSERT_NE(touch.FindTouch(1), nullptr);
    EXPECT_EQ(touch.FindTouch(1)->x, 100.0f);
    EXPECT_EQ(touch.FindTouch(1)->y, 200.0f);
    EXPECT_EQ(touch.FindTouch(1)->phase, TouchPhase::Stationary);
    // Infinity still compares and orders like a number, so unlike NaN it is stored as given.
    touch.Move(1, -kInf, 1e9f);
    touch.BeginFrame();
    EXPECT_EQ(touch.FindTouch(1)->x, -kInf);
    EXPECT_EQ(touch.FindTouch(1)->phase, TouchPhase::Moved);
}

}  // namespace
}  // namespace platform
