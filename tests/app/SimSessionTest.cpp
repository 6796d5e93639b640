#include <gtest/gtest.h>

#include <string>

#include "app/GameAppFixture.h"
#include "app/sim/SimSession.h"

namespace app_test {
namespace {

using SimSessionTest = GameAppTest;

TEST_F(SimSessionTest, RejectsUnknownAndMalformedCommandsWithAMessage) {
    const char* bad[] = {
        "jump",         "frames",        "frames -1",          "frames two", "seconds x",
        "press",        "press A B",     "press NoSuchButton", "tap 1",      "touch sideways 1 2",
        "touch down 1", "date tomorrow", "state now",          "relaunch 2",
    };
    for (const char* line : bad) {
        err_.str("");
        EXPECT_FALSE(session_.Execute(line)) << line;
        EXPECT_NE(err_.str().find("sim: "), std::string::npos) << line;
        EXPECT_NE(err_.str().find(line), std::string::npos) << err_.str();
    }
}

TEST_F(SimSessionTest, PressFindsAButtonByObjectNameOrByOperation) {
    Run("frames 3\npress PowerButton");
    EXPECT_STATE("\"Power\":0");  // no coins: the click ran and refused
    runner_.Store().WriteInt("Coins", 120);
    Run("press PowerButton\npress UpPower");
    EXPECT_STATE("\"Power\":2");
    EXPECT_STATE("\"Coins\":10");
}

TEST_F(SimSessionTest, StatePrintsOneLineWithEveryTopLevelMember) {
    Run("frames 3\nstate");
    const std::string line = out_.str();
    ASSERT_FALSE(line.empty());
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
