// The way the store reaches the disk changes nothing the game does: a whole level played with
// the store written within each frame, in lockstep (as the simulator writes) and freely in the
// background (as the desktop game writes) prints the same state lines and leaves the same file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/GameScenes.h"
#include "app/HeadlessRunner.h"
#include "app/SimScriptRun.h"
#include "app/sim/SimSession.h"
#include "support/TestEngine.h"

namespace {

using Writing = platform::PreferenceStore::Writing;

struct Played {
    std::string stateLines;
    std::string file;
};

Played PlayAWholeLevel(Writing writing) {
    testing_support::TempDir dir;
    const std::string path = dir.Path() + "/prefs.txt";
    Played played;
    {
        app::HeadlessRunner runner({path, 1, {2026, 12, 23}, writing}, app::RegisterGameScenes);
        std::ostringstream out;
        std::ostringstream err;
        app::SimSession session(runner, out, err);
        std::ifstream script(app_test::SourceFile("tests/app/whole_level.sim"));
        EXPECT_TRUE(session.RunAll(script)) << err.str();
        played.stateLines = out.str();
    }
    played.file = app_test::ReadFile(path);
    return played;
}

TEST(StoreWriting, AWholeLevelPlaysTheSameHoweverTheStoreIsWritten) {
    const Played onCommit = PlayAWholeLevel(Writing::OnCommit);
    ASSERT_NE(onCommit.stateLines.find("\"coins\":"), std::string::npos) << onCommit.stateLines;
    ASSERT_NE(onCommit.file.find("Level"), std::string::npos);
    for (const Writing writing : {Writing::BackgroundInLockstep, Writing::Background}) {
        SCOPED_TRACE(writing == Writing::Background ? "in the background" : "in lockstep");
        const Played played = PlayAWholeLevel(writing);
        EXPECT_EQ(played.stateLines, onCommit.stateLines);
        EXPECT_EQ(played.file, onCommit.file) << "a closed app leaves every change on disk";
    }
}

}  // namespace
