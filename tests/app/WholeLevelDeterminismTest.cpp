#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/SimScriptRun.h"

namespace {

using app_test::RunSim;
using app_test::SimRun;
using app_test::SourceFile;

// A whole level (stacking, ride, boost, launch, coins) in two separate runs of the simulator
// with the same seed, store and date ends in the same state lines, byte for byte.
class WholeLevelDeterminism : public ::testing::TestWithParam<uint64_t> {};

TEST_P(WholeLevelDeterminism, TwoRunsOfOneSeedPrintTheSameStateLines) {
    const std::string script = SourceFile("tests/app/whole_level.sim");
    const SimRun first = RunSim(script, GetParam());
    const SimRun second = RunSim(script, GetParam());
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    ASSERT_EQ(first.lines.size(), 5u) << first.errors;
    EXPECT_HAS(first.lines.back(), "\"coins\":");
    ASSERT_EQ(second.lines.size(), first.lines.size()) << second.errors;
    for (std::size_t i = 0; i < first.lines.size(); ++i) {
        EXPECT_EQ(first.lines[i], second.lines[i]) << "state line " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, WholeLevelDeterminism, ::testing::Values(1, 7, 23, 4242));

TEST(WholeLevelDeterminismSeeds, OtherSeedsBuildOtherRoads) {
    const std::string script = SourceFile("tests/app/whole_level.sim");
    EXPECT_NE(RunSim(script, 1).lines.at(0), RunSim(script, 7).lines.at(0));
}

}  // namespace
