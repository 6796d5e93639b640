#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "StackingAreaFixture.h"
#include "platform/Engine.h"
#include "platform/TouchScreen.h"
#include "scenes/SliceTemplates.h"
#include "stacking/InputManager.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"
#include "support/TestEngine.h"

using stacking::StackManager;
using testing_support::StackingAreaFixture;
using testing_support::TestEngine;

namespace {

struct PlayResult {
    int taps = 0;
    int frames = 0;
};

// Plays the stacking phase through the touch screen: a finger goes down in the frame after the
// lowest slice has come within `aim` of the axis, with room for the frame's move, and lifts in
// the next frame.
PlayResult TapThroughTheLevel(TestEngine& t, StackingAreaFixture& area, float aim) {
    PlayResult result;
    StackManager& stack = area.Stack();
    platform::TouchScreen& touch = t.Engine().GetTouch();
    const float window = aim - 2.0f * stack.speed * TestEngine::kFrame;
    while (!stack.IsWaitLastSlice() && result.frames < 60 * 120) {
        const bool inside =
            !stack.CurrentSlice().empty() && std::fabs(area.LowestOffset()) <= window;
        if (inside) {
            touch.Down(1, 540.0f, 1400.0f);
            t.Frames(1);
            touch.Up(1);
            ++result.taps;
        }
        t.Frames(1);
        result.frames += inside ? 2 : 1;
    }
    return result;
}

struct LevelCase {
    int ingredients;
    int sweepingSlices;
};

class StackingPlay : public ::testing::TestWithParam<LevelCase> {};

// Every drop over the burger (within a slice's radius of the axis) is accepted, from the default
// ten ids up to "Ingredients" 100, where waves of ten stack 120 slices: the heights of the sweep
// keep pace with the stack.
TEST_P(StackingPlay, TappingOverTheBurgerStacksTheWholeBurger) {
    const LevelCase c = GetParam();
    TestEngine t(11);
    StackingAreaFixture area(t, c.ingredients);
    area.Start();
    t.Frames(1);
    const PlayResult result = TapThroughTheLevel(t, area, scenes::kSliceRadius);
    StackManager& stack = area.Stack();
    const int waves = c.sweepingSlices / StackManager::WaveSize(stack.CountSlices());
    EXPECT_EQ(result.taps, waves);
    EXPECT_EQ(stack.CurrentIdSlice(), c.sweepingSlices);
    t.Simulate(1.5f);
    EXPECT_EQ(stack.StackEndCount(), 1);
    // The bun, every slice, all landed, and the bread top, each above the one before.
    ASSERT_EQ(static_cast<int>(stack.allSlices.size()), c.sweepingSlices + 2);
    EXPECT_EQ(stack.allSlices.back()->Object().Name(), "BreadTop");
    for (std::size_t i = 1; i < stack.allSlices.size(); ++i) {
        const stacking::SliceBehaviour& slice = *stack.allSlices[i];
        EXPECT_FALSE(slice.IsWaitCollide()) << "slice " << i << " never landed";
        EXPECT_GT(slice.GetTransform().Position().y,
                  stack.allSlices[i - 1]->GetTransform().Position().y)
            << "slice " << i;
    }
}

// A player who taps as soon as the slice comes into the stop window, rather than when it shows
// over the burger, drops it beside the burger: the first drop is thrown off and the stacking
// ends there, at every size of level.
TEST_P(StackingPlay, TappingAsSoonAsTheSliceEntersTheWindowThrowsItOff) {
    const LevelCase c = GetParam();
    TestEngine t(11);
    StackingAreaFixture area(t, c.ingredients);
    area.Start();
    t.Frames(1);
    const PlayResult result = TapThroughTheLevel(t, area, area.Stack().offsetPosStop);
    EXPECT_EQ(result.taps, 1);
    EXPECT_TRUE(area.Stack().IsWaitLastSlice());
    EXPECT_TRUE(area.Stack().CurrentSlice().empty());
    // Only the bun is left under the coming bread top.
    EXPECT_EQ(area.Stack().allSlices.size(), 1u);
}

// The look tells where a drop holds: as each slice of a level sweeps across the burger, it
// shows opaque only inside the stop window, and in the window's outer band it shows see-through
// on both sides, where a tap throws it off. Each slice is dropped at the axis after one pass.
TEST(StackingLook, ASliceShowsOpaqueOnlyInsideTheStopWindowWithASeeThroughBandAroundIt) {
    TestEngine t(5);
    StackingAreaFixture area(t);
    area.Start();
    t.Frames(1);
    StackManager& stack = area.Stack();
    const float window = stack.offsetPosStop;
    for (int wave = 0; wave < 6; ++wave) {
        float widestOpaque = 0.0f;
        bool seeThroughInWindow[2] = {false, false};
        float previous = area.LowestOffset();
        int crossings = 0;
        for (int frame = 0; frame < 600 && crossings < 2; ++frame) {
            t.Frames(1);
            const float offset = area.LowestOffset();
            if (area.Lowest().isRaycast) {
                widestOpaque = std::max(widestOpaque, std::fabs(offset));
            } else if (std::fabs(offset) <= window) {
                seeThroughInWindow[offset < 0.0f ? 0 : 1] = true;
            }
            crossings += (previous < 0.0f) != (offset < 0.0f) ? 1 : 0;
            previous = offset;
        }
        ASSERT_EQ(crossings, 2) << "wave " << wave;
        EXPECT_GT(widestOpaque, 1.0f) << "wave " << wave;
        EXPECT_LE(widestOpaque, window) << "wave " << wave;
        EXPECT_TRUE(seeThroughInWindow[0] && seeThroughInWindow[1]) << "wave " << wave;
        area.DropWaveAtCentre();
        t.Frames(1);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, StackingPlay,
                         ::testing::Values(LevelCase{0, 11}, LevelCase{11, 22}, LevelCase{45, 60},
                                           LevelCase{100, 120}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return "Ingredients" + std::to_string(info.param.ingredients);
                         });

}  // namespace
