/*
 * Feeds command lines to a simulator session and checks their effect on the running game. Commands
 * go in through Run, or through Execute where a refusal is expected. Results are read back from
 * the engine's clock and touch screen, from the printed state, or from the error stream.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/GameAppFixture.h"
#include "app/sim/SimSession.h"
#include "platform/Time.h"

namespace app_test {
namespace {

using SimSessionTest = GameAppTest;

TEST_F(SimSessionTest, RejectsUnknownAndMalformedCommandsWithAMessage) {
    // The large numbers probe different limits. At 60 frames a second, 3.6e7 seconds is 2.16e9
    // frames, more than a signed 32-bit integer holds, while 2e7 seconds still fits but is far
    // over the hour. A nan compares false with any bound, so a plain "too large" test would let it
    // through.
    const char* bad[] = {
        "jump",
        "frames",
        "frames -1",
        "frames two",
        "seconds x",
        "press",
        "press A B",
        "press NoSuchButton",
        "tap 1",
        "touch sideways 1 2",
        "touch down 1",
        "date tomorrow",
        "state now",
        "relaunch 2",
        // Beyond an hour of frames, however it is written; a step needs one number.
        "frames 216001",
        "frames 2147483647",
        "frames 2147483648",
        "seconds 3600.1",
        "seconds 2e7",
        "seconds 3.6e7",
        "seconds 1e9",
        "seconds 1e30",
        "seconds inf",
        "seconds nan",
        "step",
        "step soon",
        "step 1 2",
        "screen",
        "screen 0 960",
        "screen 540",
        "screen 540 -1",
    };
    for (const char* line : bad) {
        // Emptied for each line, so a message left by an earlier command cannot satisfy the checks
        // for this one.
        err_.str("");
        EXPECT_FALSE(session_.Execute(line)) << line;
        EXPECT_NE(err_.str().find("sim: "), std::string::npos) << line;
        EXPECT_NE(err_.str().find(line), std::string::npos) << err_.str();
    }
}

// Zero is accepted and runs nothing; 0.05 seconds is 3 frames at 60 a second, which with the 2
// asked for makes 5.
TEST_F(SimSessionTest, FramesAndSecondsRunUpToTheirBound) {
    const uint64_t before = runner_.Engine().GetTime().FrameCount();
    Run("frames 0\nseconds 0\nframes 2\nseconds 0.05");
    EXPECT_EQ(runner_.Engine().GetTime().FrameCount(), before + 5);
}

// A host may hand the frame any time step; each runs exactly one frame through the whole frame
// path and the game goes on from it.
TEST_F(SimSessionTest, StepRunsOneFrameWithAnyTimeStep) {
    Run("frames 3\npress StartGame");
    for (const char* dt : {"0", "-1", "-0", "nan", "-nan", "inf", "-inf", "5", "3600", "1e30",
                           "0.016667", "1e-30"}) {
        const uint64_t before = runner_.Engine().GetTime().FrameCount();
        const double since = runner_.Engine().GetTime().SinceStart();
        Run(std::string("step ") + dt);
        const platform::Time& time = runner_.Engine().GetTime();
        EXPECT_EQ(time.FrameCount(), before + 1) << dt;
        // These bounds also catch a nan that got through, since every comparison with nan is
        // false. The total time may stand still, as a step of 0 allows, but must not run
        // backwards.
        EXPECT_GE(time.DeltaTime(), 0.0f) << dt;
        EXPECT_LE(time.DeltaTime(), platform::Time::kMaxDeltaTime) << dt;
        EXPECT_GE(time.SinceStart(), since) << dt;
    }
    // After all twelve steps the level must still be running and in the same phase, not ended by a
    // huge step.
    EXPECT_STATE("\"inGame\":true");
    EXPECT_STATE("\"phase\":\"Slices\"");
}

TEST_F(SimSessionTest, ScreenSetsTheTouchScreenSize) {
    Run("screen 540 960");
    EXPECT_EQ(runner_.Engine().GetTouch().ScreenWidth(), 540);
    EXPECT_EQ(runner_.Engine().GetTouch().ScreenHeight(), 960);
}

TEST_F(SimSessionTest, PressFindsAButtonByObjectNameOrByOperation) {
    Run("frames 3\npress PowerButton");
    EXPECT_STATE("\"Power\":0");  // no coins: the click ran and refused
    // Put in the store while the game runs. The two presses, one by object name and one by
    // operation, each buy a level and together cost 110 of the 120 coins.
    runner_.Store().WriteInt("Coins", 120);
    Run("press PowerButton\npress UpPower");
    EXPECT_STATE("\"Power\":2");
    EXPECT_STATE("\"Coins\":10");
}

TEST_F(SimSessionTest, StatePrintsOneLineWithEveryTopLevelMember) {
    Run("frames 3\nstate");
    const std::string line = out_.str();
    ASSERT_FALSE(line.empty());
    // The first newline is also the last character, so exactly one line was printed.
    EXPECT_EQ(line.find('\n'), line.size() - 1);
    for (const char* member :
         {"\"scene\":", "\"panels\":", "\"inGame\":", "\"labels\":", "\"store\":", "\"haptics\":",
          "\"volume\":", "\"flying\":", "\"FirstDateReward\":\"2026-12-23\"",
          "\"LastDateReward\":\"2026-12-22\""}) {
        EXPECT_NE(line.find(member), std::string::npos) << member;
    }
}

}  // namespace
}  // namespace app_test
