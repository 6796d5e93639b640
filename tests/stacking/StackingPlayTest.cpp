#include <gtest/gtest.h>

#include <cmath>

#include "StackingAreaFixture.h"
#include "platform/Engine.h"
#include "platform/TouchScreen.h"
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

// Plays the stacking phase through the touch screen as a player would: a finger goes down in
// the frame after the lowest slice has come inside the stop window, with room for the frame's
// move, and lifts in the next frame.
PlayResult TapThroughTheLevel(TestEngine& t, StackingAreaFixture& area) {
    PlayResult result;
    StackManager& stack = area.Stack();
    platform::TouchScreen& touch = t.Engine().GetTouch();
    const float window = stack.offsetPosStop - 2.0f * stack.speed * TestEngine::kFrame;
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

// Every drop inside the stop window is accepted, from the default ten ids up to "Ingredients"
// 100, where waves of ten stack 120 slices: the heights of the sweep keep pace with the stack.
TEST_P(StackingPlay, TappingInsideTheStopWindowStacksTheWholeBurger) {
    const LevelCase c = GetParam();
    TestEngine t(11);
    StackingAreaFixture area(t, c.ingredients);
    area.Start();
    t.Frames(1);
    const PlayResult result = TapThroughTheLevel(t, area);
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

INSTANTIATE_TEST_SUITE_P(Levels, StackingPlay,
                         ::testing::Values(LevelCase{0, 11}, LevelCase{11, 22}, LevelCase{45, 60},
                                           LevelCase{100, 120}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) {
                             return "Ingredients" + std::to_string(info.param.ingredients);
                         });

}  // namespace
