#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestEngine.h"

namespace {

struct SimRun {
    int exitCode = -1;
    std::vector<std::string> lines;
    std::string errors;
};

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the simulator built with the tests on a script, with a fresh store.
SimRun RunSim(const std::string& script) {
    const char* sim = BR_SIM_PATH;
    SimRun run;
    testing_support::TempDir dir;
    const std::string out = dir.Path() + "/out.txt";
    const std::string err = dir.Path() + "/err.txt";
    const std::string command = std::string("'") + sim + "' --store '" + dir.Path() +
                                "/prefs.txt' --seed 1 --date 2026-12-23 --script '" + script +
                                "' >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(ReadFile(out));
    for (std::string line; std::getline(lines, line);) {
        run.lines.push_back(line);
    }
    run.errors = ReadFile(err);
    return run;
}

std::string SourceFile(const char* relative) {
    return std::string(BR_SOURCE_DIR) + "/" + relative;
}

#define EXPECT_HAS(line, member) \
    EXPECT_NE((line).find(member), std::string::npos) << (member) << "\nin " << (line)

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
    EXPECT_HAS(taken, "\"Coins\":0");

    const std::string& landed = run.lines[2];
    EXPECT_HAS(landed, "\"blocker\":false");
    EXPECT_HAS(landed, "\"coins\":0");
    EXPECT_HAS(landed, "\"Coins\":100");
    EXPECT_HAS(landed, "\"Power\":0");
    EXPECT_HAS(landed, "\"CoinsText\":\"100\"");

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
    std::ofstream(script) << "frames 2\nstate\nfly away\nstate\n";
    const SimRun run = RunSim(script);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.lines.size(), 1u);
    EXPECT_NE(run.errors.find("fly away"), std::string::npos) << run.errors;
}

}  // namespace
