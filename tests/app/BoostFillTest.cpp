#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/GameInPlay.h"
#include "platform/TouchScreen.h"
#include "platform/ui/Image.h"

namespace app_test {
namespace {

using stacking::InputManager;

// What the gauge did over one boost tapped at a steady rate.
struct BoostRun {
    float tapsPerSecond = 0.0f;
    float mean = 0.0f;
    // Lowest and highest once the first half second of tapping has brought it up.
    float lowest = 1.0f;
    float highest = 0.0f;
    float atLaunch = 0.0f;
    float seconds = 0.0f;
};

class BoostFillTest : public GameInPlayTest {
protected:
    // Plays a default level up to the boost line with a perfect stack and no steering, then taps
    // at `rate` taps a second (down one frame, up the next) until the finish line.
    BoostRun TapTheBoostAt(float rate) {
        StartPlay();
        StackEveryWave();
        EXPECT_TRUE(FramesUntil([this] { return Car().IsSpeedUp(); }, 60 * 80));
        platform::TouchScreen& touch = runner_.Engine().GetTouch();
        BoostRun run;
        run.tapsPerSecond = rate;
        const float framesPerTap = 60.0f / rate;
        float nextTap = 0.0f;
        float sum = 0.0f;
        int frames = 0;
        bool down = false;
        while (Car().IsSpeedUp() && frames < 60 * 30) {
            if (down) {
                touch.Up(1);
                down = false;
            } else if (static_cast<float>(frames) >= nextTap) {
                touch.Down(1, 540.0f, 1300.0f);
                down = true;
                nextTap += framesPerTap;
            }
            Frames(1);
            ++frames;
            const float fill = Car().fillSpeedUp->FillAmount();
            sum += fill;
            if (frames > 30 && Car().IsSpeedUp()) {
                run.lowest = std::min(run.lowest, fill);
                run.highest = std::max(run.highest, fill);
            }
        }
        if (down) {
            touch.Up(1);
        }
        run.mean = sum / static_cast<float>(frames);
        run.atLaunch = Car().fillSpeedUp->FillAmount();
        run.seconds = static_cast<float>(frames) / 60.0f;
        return run;
    }
};

// A thumb tapping eight times a second keeps the gauge at 0.7 or more through the boost, and
// three taps a second leave it well below; the table of fill against tap rate is printed.
TEST_F(BoostFillTest, EightTapsASecondHoldTheGaugeHighAndThreeLeaveItLow) {
    const float rates[] = {2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 8.0f, 10.0f, 12.0f};
    std::vector<BoostRun> runs;
    for (float rate : rates) {
        if (!runs.empty()) {
            Run("relaunch");
        }
        runs.push_back(TapTheBoostAt(rate));
    }
    std::printf("taps/s  mean fill  lowest  highest  at launch  boost s\n");
    for (const BoostRun& r : runs) {
        std::printf("%6.0f  %9.2f  %6.2f  %7.2f  %9.2f  %7.2f\n", r.tapsPerSecond, r.mean, r.lowest,
                    r.highest, r.atLaunch, r.seconds);
    }
    const BoostRun& three = runs[1];
    const BoostRun& eight = runs[5];
    EXPECT_GE(eight.lowest, 0.7f);
    EXPECT_GE(eight.atLaunch, 0.7f);
    EXPECT_LE(three.highest, 0.4f);
    EXPECT_LT(three.mean, 0.25f);
    for (std::size_t i = 1; i < runs.size(); ++i) {
        EXPECT_GE(runs[i].mean, runs[i - 1].mean) << runs[i].tapsPerSecond;
    }
}

}  // namespace
}  // namespace app_test
