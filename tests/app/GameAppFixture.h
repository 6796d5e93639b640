#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "app/GameScenes.h"
#include "app/HeadlessRunner.h"
#include "app/StateJson.h"
#include "app/sim/SimSession.h"
#include "support/TestEngine.h"

namespace app_test {

// The whole app, headless, from the start-up scene, driven by simulator commands: a store in
// a temporary folder, seed 1 and a fixed date.
class GameAppTest : public ::testing::Test {
protected:
    GameAppTest()
        : runner_({dir_.Path() + "/prefs.txt", 1, {2026, 12, 23}}, app::RegisterGameScenes),
          session_(runner_, out_, err_) {}

    // Runs each line as the simulator would; fails the test on the first rejected one.
    void Run(std::string_view lines) {
        std::istringstream in{std::string(lines)};
        ASSERT_TRUE(session_.RunAll(in)) << err_.str();
    }
    std::string State() { return app::StateJson(runner_); }
    // Whether the state line holds `member` verbatim, e.g. "\"title\":true".
    bool Has(std::string_view member) { return State().find(member) != std::string::npos; }

    testing_support::TempDir dir_;
    app::HeadlessRunner runner_;
    std::ostringstream out_;
    std::ostringstream err_;
    app::SimSession session_;
};

#define EXPECT_STATE(member) EXPECT_TRUE(Has(member)) << (member) << "\nin " << State()
#define EXPECT_NOT_STATE(member) EXPECT_FALSE(Has(member)) << (member) << "\nin " << State()

}  // namespace app_test
