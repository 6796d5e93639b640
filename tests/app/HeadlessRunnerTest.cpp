/*
 * Checks how many frames a headless runner advances for a given request. The fixture builds one
 * runner, and a helper reads the engine's frame counter before and after a call, so the tests
 * compare differences rather than totals. Negative, NaN, infinite and very large inputs are
 * covered for spans of time, and odd time steps for a single frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "app/HeadlessRunner.h"
#include "support/TestEngine.h"

namespace {

// A runner with no scenes: its frames cost next to nothing, so bounds can be run in full.
class HeadlessRunnerTest : public ::testing::Test {
protected:
    HeadlessRunnerTest() : runner_({dir_.Path() + "/prefs.txt", 1, {2026, 12, 23}}, nullptr) {}

    uint64_t FramesRunBy(void (*run)(app::HeadlessRunner&)) {
        const uint64_t before = runner_.Engine().GetTime().FrameCount();
        run(runner_);
        return runner_.Engine().GetTime().FrameCount() - before;
    }

    // Declared before the runner because members are built in this order: the runner's constructor
    // argument reads this path, and on destruction the folder outlives the runner.
    testing_support::TempDir dir_;
    app::HeadlessRunner runner_;
};

TEST_F(HeadlessRunnerTest, SecondsRoundToFramesAndStopAtTheBound) {
    constexpr uint64_t kMax = app::HeadlessRunner::kMaxFramesPerCall;
    EXPECT_EQ(FramesRunBy([](app::HeadlessRunner& r) { r.Seconds(1.0f); }), 60u);
    // At 60 frames a second this is 1.44 frames, which rounds to 1.
    EXPECT_EQ(FramesRunBy([](app::HeadlessRunner& r) { r.Seconds(0.024f); }), 1u);
    EXPECT_EQ(FramesRunBy([](app::HeadlessRunner& r) { r.Seconds(-2.0f); }), 0u);
    EXPECT_EQ(FramesRunBy([](app::HeadlessRunner& r) { r.Seconds(std::nanf("")); }), 0u);
    // Counts past the int range used to wrap round to nothing.
    EXPECT_EQ(FramesRunBy([](app::HeadlessRunner& r) { r.Seconds(1e9f); }), kMax);
    EXPECT_EQ(FramesRunBy([](app::HeadlessRunner& r) {
                  r.Seconds(std::numeric_limits<float>::infinity());
              }),
              kMax);
    EXPECT_EQ(FramesRunBy([](app::HeadlessRunner& r) { r.Frames(-1); }), 0u);
    EXPECT_EQ(FramesRunBy([](app::HeadlessRunner& r) { r.Frames(2147483647); }), kMax);
}

TEST_F(HeadlessRunnerTest, StepRunsOneFrameWhateverItsTimeStep) {
    for (float dt :
         {0.0f, -1.0f, std::nanf(""), 5.0f, 3600.0f, std::numeric_limits<float>::infinity()}) {
        const uint64_t before = runner_.Engine().GetTime().FrameCount();
        runner_.Step(dt);
        EXPECT_EQ(runner_.Engine().GetTime().FrameCount(), before + 1) << dt;
    }
}

}  // namespace
