/*
 * Runs simulator scripts through RunSim and checks what comes back: the exit code, the error text
 * and the JSON line each state command prints. The first test follows one script through four
 * snapshots: title, daily reward taken, coins landed and upgrade bought. The others check that a
 * run repeats exactly and that a bad command ends it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/SimScriptRun.h"
#include "support/TestEngine.h"

namespace {

using app_test::RunSim;
using app_test::SimRun;
using app_test::SourceFile;

TEST(DailyAndUpgradeSim, TakesTheFirstDailyRewardAndBuysAnUpgradeThroughClicks) {
    const SimRun run = RunSim(SourceFile("tests/app/daily_and_upgrade.sim"));
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 4u) << run.errors;

    const std::string& title = run.lines[0];
    EXPECT_HAS(title, "\"title\":true");
    EXPECT_HAS(title, "\"LevelText\":\"Level 0\"");
    EXPECT_HAS(title, "\"Coins\":0");

    const std::string& taken = run.lines[1];
    EXPECT_HAS(taken, "\"calendar\":true");
    EXPECT_HAS(taken, "\"blocker\":true");
    EXPECT_HAS(taken, "\"coins\":10");
    EXPECT_HAS(taken, "\"WonCoinsText\":\"+100\"");
    EXPECT_HAS(taken, "\"LastDateReward\":\"2026-12-23\"");
    // Stored with the date that pays it; the counter rises as the coins land.
    EXPECT_HAS(taken, "\"Coins\":100");
    EXPECT_HAS(taken, "\"CoinsText\":\"0\"");

    const std::string& landed = run.lines[2];
    EXPECT_HAS(landed, "\"blocker\":false");
    EXPECT_HAS(landed, "\"coins\":0");
    EXPECT_HAS(landed, "\"Coins\":100");
    EXPECT_HAS(landed, "\"Power\":0");
    EXPECT_HAS(landed, "\"CoinsText\":\"100\"");

    // The upgrade took 50 of the 100 coins, raised Power from 0 to 1 and moved the next price to
    // 60.
    const std::string& bought = run.lines[3];
    EXPECT_HAS(bought, "\"calendar\":false");
    EXPECT_HAS(bought, "\"Power\":1");
    EXPECT_HAS(bought, "\"Coins\":50");
    EXPECT_HAS(bought, "\"PowerMultiplier\":\"x1.1\"");
    EXPECT_HAS(bought, "\"PowerPrice\":\"60\"");
}

TEST(DailyAndUpgradeSim, TheSameScriptGivesTheSameStateLines) {
    const std::string script = SourceFile("tests/app/daily_and_upgrade.sim");
    EXPECT_EQ(RunSim(script).lines, RunSim(script).lines);
}

TEST(DailyAndUpgradeSim, AnUnknownCommandStopsTheRunWithAnError) {
    testing_support::TempDir dir;
    const std::string script = dir.Path() + "/bad.sim";
    // Only the state before the bad command prints, hence one line below. The temporary stream
    // closes at the end of this statement, so the script is on disk before RunSim reads it.
    std::ofstream(script) << "frames 2\nstate\nfly away\nstate\n";
    const SimRun run = RunSim(script);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.lines.size(), 1u);
    EXPECT_NE(run.errors.find("fly away"), std::string::npos) << run.errors;
}

}  // namespace
