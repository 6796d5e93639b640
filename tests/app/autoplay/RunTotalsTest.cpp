/*
 * Checks how level reports are added up and printed as a summary line. Counts such as slices,
 * coins won and frames are summed, whereas the level, coin balance and ingredients come from the
 * report added last, so the order of Add calls matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/SimScriptRun.h"
#include "app/autoplay/LevelReport.h"

namespace {

app::LevelReport Level(int32_t level, int frames, int32_t coins) {
    app::LevelReport report;
    report.level = level;
    report.dealt = 44;
    report.stacked = 43;
    report.rejected = 1;
    report.coinsWon = 300;
    report.chestsOpened = 3;
    report.frames = frames;
    // Play frames trail the total by 200 a level, so swapping the two fields would show: 3600 +
    // 3700 = 7300 against 7700.
    report.playFrames = frames - 200;
    report.coins = coins;
    report.ingredients = 31;
    return report;
}

TEST(RunTotals, AddUpTheLevelsAndKeepTheLastStore) {
    app::RunTotals totals;
    // A summary must also work before any level is added.
    EXPECT_HAS(app::SummaryLine(totals, "perfect", 8.0f, 1), "\"levels\":0,");
    totals.Add(Level(100, 3800, 5000));
    totals.Add(Level(101, 3900, 5300));
    const std::string line = app::SummaryLine(totals, "perfect", 8.0f, 1);
    EXPECT_HAS(line, "\"levels\":2,");
    EXPECT_HAS(line, "\"dealt\":88,\"stacked\":86,\"rejected\":2,");
    EXPECT_HAS(line, "\"coinsWon\":600,");
    EXPECT_HAS(line, "\"chestsOpened\":6,");
    EXPECT_HAS(line, "\"coins\":5300,");
    EXPECT_HAS(line, "\"Ingredients\":31}");
    EXPECT_HAS(line, "\"finalLevel\":101,");
    EXPECT_HAS(line, "\"playFrames\":7300,\"frames\":7700}");
}

// A long run's frames pass what a 32-bit count holds long before its levels do.
TEST(RunTotals, FramesOfAMillionLevelsFit) {
    app::RunTotals totals;
    for (int i = 0; i < 1000000; ++i) {
        totals.Add(Level(i, 216000, 0));
    }
    // The total is 1000000 x 216000, and play frames are 200 x 1000000 lower. A signed 32-bit sum
    // would overflow after about 9942 such levels.
    EXPECT_HAS(app::SummaryLine(totals, "poor", 5.0f, 3),
               "\"playFrames\":215800000000,\"frames\":216000000000}");
}

}  // namespace
