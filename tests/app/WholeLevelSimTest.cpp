/*
 * Runs one scripted level through the simulator and checks the five state lines it prints, in
 * script order: stacking, ride, launch, win and payout. Checks look for fragments of each line, so
 * fields not named here may change freely. The coin amount is not fixed in advance: it is read
 * from the win line, then expected again in the win text and in the last line.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/SimScriptRun.h"

namespace {

using app_test::RunSim;
using app_test::SimRun;
using app_test::SourceFile;

TEST(WholeLevelSim, AScriptOfTouchesPlaysALevelToItsCoins) {
    const SimRun run = RunSim(SourceFile("tests/app/whole_level.sim"));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 5u) << run.errors;

    const std::string& stacked = run.lines[0];
    EXPECT_HAS(stacked, "\"currentIdSlice\":11");
    EXPECT_HAS(stacked, "\"sweepOver\":true");
    EXPECT_HAS(stacked, "\"short\":11");
    EXPECT_HAS(stacked, "\"road\":[{\"z\":20,");
    EXPECT_HAS(stacked, "\"result\":null");

    // Held at x = 200 of 1080: steered to 3.6 x (200 / 1080 - 0.5) x 2 = -2.267 units.
    const std::string& ride = run.lines[1];
    EXPECT_HAS(ride, "\"phase\":\"PickUp\"");
    EXPECT_HAS(ride, "\"isMove\":true");
    EXPECT_HAS(ride, "\"position\":[-2.26667,-1.45,");
    EXPECT_HAS(ride, "\"move\":false");
    EXPECT_HAS(ride, "{\"kind\":\"BreadTop\"");

    const std::string& launched = run.lines[2];
    EXPECT_HAS(launched, "\"phase\":\"Boost\"");
    EXPECT_HAS(launched, "\"finishSpeedUp\":true,\"isLaunch\":true");
    EXPECT_HAS(launched, "\"launched\":[{\"kind\":\"BottomBun\"");
    EXPECT_HAS(launched, "\"spam\":false");
    EXPECT_HAS(launched, "\"result\":null");

    const std::string& won = run.lines[3];
    EXPECT_HAS(won, "\"win\":true");
    EXPECT_HAS(won, "\"inGame\":false");
    EXPECT_HAS(won, "\"Level\":1");
    EXPECT_HAS(won, "\"result\":{\"multiplierText\":\"Multiplier : ");
    // Searching from "result" onwards skips a "coins" key earlier in the line. The key with its
    // quotes and colon is 8 characters, so at + 8 is the first digit, and the number runs to the
    // closing brace.
    const std::size_t at = won.find("\"coins\":", won.find("\"result\":"));
    ASSERT_NE(at, std::string::npos);
    const std::string coins = won.substr(at + 8, won.find('}', at) - at - 8);
    EXPECT_GT(std::stoi(coins), 0);
    EXPECT_HAS(won, "\"WonCoinsText\":\"+" + coins + "\"");

    const std::string& paid = run.lines[4];
    // The trailing comma matters: without it, 30 would also match a stored 300.
    EXPECT_HAS(paid, "\"Coins\":" + coins + ",");
    EXPECT_HAS(paid, "\"CoinsText\":\"" + coins + "\"");
    EXPECT_HAS(paid, "\"flying\":{\"coins\":0,");
}

}  // namespace
