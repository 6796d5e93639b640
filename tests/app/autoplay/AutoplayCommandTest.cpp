/*
 * Starts the simulator as a separate process in autoplay mode and checks its exit code, its
 * printed report and its messages. A shared helper builds the shell command, sends the two output
 * streams to files and reads them back, so the tests see what a user at a terminal would.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/SimScriptRun.h"
#include "support/TestEngine.h"

namespace {

// Runs `sim` with these arguments after a fresh store, seed 7 and a date; what it printed.
app_test::SimRun RunAutoplay(const std::string& arguments) {
    // A new directory for each call keeps one run's prefs.txt out of the next, so two calls with
    // equal arguments start alike.
    testing_support::TempDir dir;
    const std::string out = dir.Path() + "/out.txt";
    const std::string err = dir.Path() + "/err.txt";
    const std::string command = std::string("'") + BR_SIM_PATH + "' --store '" + dir.Path() +
                                "/prefs.txt' --seed 7 --date 2026-12-23 " + arguments + " >'" +
                                out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    app_test::SimRun run;
    // std::system returns a wait status, not the exit code. A process ended by a signal has no
    // exit code and is reported as -1, which fails either test.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // The whole output becomes a single entry, unlike a list of separate lines, so the tests
    // search lines.front().
    run.lines.push_back(app_test::ReadFile(out));
    run.errors = app_test::ReadFile(err);
    return run;
}

TEST(AutoplayCommand, TheSameSeedPlaysTheSameLevels) {
    const app_test::SimRun first = RunAutoplay("--autoplay 2 --skill good --tap-rate 6");
    const app_test::SimRun second = RunAutoplay("--autoplay 2 --skill good --tap-rate 6");
    ASSERT_EQ(first.exitCode, 0) << first.errors;
    EXPECT_EQ(first.lines, second.lines);
    const std::string& text = first.lines.front();
    EXPECT_HAS(text, "{\"level\":0,\"dealt\":");
    EXPECT_HAS(text, "{\"level\":1,\"dealt\":");
    EXPECT_HAS(text, "{\"summary\":{\"levels\":2,\"skill\":\"good\",\"tapRate\":6,\"seed\":7,");
    // The speed is looked for in the error stream; the equality check above covers standard output
    // alone.
    EXPECT_HAS(first.errors, "levels per second");
}

TEST(AutoplayCommand, RejectsBadOptionsWithAMessage) {
    // The numeric cases sit just outside their ranges: 31 taps a second is one more than a finger
    // can make at 60 frames a second with one frame down and one up. The last case combines two
    // otherwise separate modes.
    const char* bad[] = {"--autoplay 0",
                         "--autoplay many",
                         "--autoplay 2 --skill expert",
                         "--autoplay 2 --tap-rate 0",
                         "--autoplay 2 --tap-rate 31",
                         "--autoplay 2 --levels-per-day -1",
                         "--autoplay 2 --upgrades all",
                         "--autoplay 2 --script /dev/null"};
    for (const char* arguments : bad) {
        const app_test::SimRun run = RunAutoplay(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_HAS(run.errors, "sim: ");
    }
}

}  // namespace
