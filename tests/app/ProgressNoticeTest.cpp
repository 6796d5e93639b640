// The player is told on screen when progress could not be saved or had to be restored, on the
// real game scene.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameAppFixture.h"
#include "flow/ProgressKeys.h"
#include "flow/ProgressNotice.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"

namespace app_test {
namespace {

using Kind = flow::ProgressNotice::Kind;

// A missing notice is recorded as a failure here and then returned as None; ASSERT cannot be used
// in a function that returns a value. The recorded failure keeps a test that expects None from
// passing by mistake.
Kind Shown(app::HeadlessRunner& runner) {
    const auto* notice = runner.Engine().GetWorld().FindInstance<flow::ProgressNotice>();
    EXPECT_NE(notice, nullptr);
    return notice ? notice->Showing() : Kind::None;
}

using ProgressNoticeTest = GameAppTest;

TEST_F(ProgressNoticeTest, AFailedSaveIsToldUntilASaveWorksAgain) {
    Run("frames 3");
    EXPECT_EQ(Shown(runner_), Kind::None);
    EXPECT_NOT_STATE("\"ProgressNoticeTitle\"");
    // The folder goes away under the running game, as a removed memory card would.
    std::filesystem::remove_all(dir_.Path());
    ::testing::internal::CaptureStderr();
    // The write's outcome comes back at the end of the next frame, and shows in the one after.
    Run("press OpenDailyReward\npress OpenDayReward\nframes 2");
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("could not save"), std::string::npos) << messages;
    EXPECT_EQ(Shown(runner_), Kind::SaveFailed);
    EXPECT_STATE("\"ProgressNoticeTitle\":\"Progress could not be saved\"");
    // The game goes on, and so does the notice.
    Run("seconds 3\npress CloseDailyReward");
    // The reward counts in memory although its write failed: the first day on a fresh store pays
    // 100.
    EXPECT_STATE("\"CoinsText\":\"100\"");
    EXPECT_EQ(Shown(runner_), Kind::SaveFailed);

    ASSERT_EQ(mkdir(dir_.Path().c_str(), 0700), 0);
    // Changing a setting makes the store write again, and two frames let the outcome come back and
    // reach the notice.
    Run("press SetVibration\nframes 2");
    EXPECT_EQ(Shown(runner_), Kind::None);
    EXPECT_NOT_STATE("\"ProgressNoticeTitle\"");
    runner_.Store().Flush();
    // Opened from disk as a second store, after the flush has waited for pending writes, so the
    // check reads the file and not the running game's memory. The coins are there although another
    // value set off the write.
    const platform::PreferenceStore saved =
        platform::PreferenceStore::Open(dir_.Path() + "/prefs.txt");
    EXPECT_EQ(saved.ReadInt(flow::keys::kCoins), 100) << "what could not be saved is saved now";
}

// Uses no fixture because the files must be damaged before the runner starts.
TEST(ProgressNotice, ARestoredOrLostSaveIsToldForTheFirstSecondsOfTheLaunch) {
    struct Case {
        bool previousUsable;
        Kind kind;
        const char* title;
    };
    for (const Case c : {Case{true, Kind::Restored, "Saved progress was damaged"},
                         Case{false, Kind::Reset, "Saved progress could not be read"}}) {
        SCOPED_TRACE(c.title);
        testing_support::TempDir dir;
        const std::string path = dir.Path() + "/prefs.txt";
        {
            // Closing the store at the end of this block saves 90 over the committed 40, so the
            // main file holds 90 and the .prev file 40. With only the main file damaged, the
            // launch falls back to 40; with both damaged it starts from 0.
            platform::PreferenceStore store = platform::PreferenceStore::Open(path);
            store.WriteInt(flow::keys::kCoins, 40);
            ASSERT_TRUE(store.Commit());
            store.WriteInt(flow::keys::kCoins, 90);
        }
        std::ofstream(path) << "damaged";
        if (!c.previousUsable) {
            std::ofstream(path + ".prev") << "damaged too";
        }
        ::testing::internal::CaptureStderr();
        app::HeadlessRunner runner({path, 1, {2026, 12, 23}}, app::RegisterGameScenes);
        ::testing::internal::GetCapturedStderr();
        std::ostringstream out;
        std::ostringstream err;
        app::SimSession session(runner, out, err);
        // Each state command prints one line, so the first is taken three frames after the launch
        // and the second six seconds later, when the notice must be gone.
        std::istringstream script("frames 3\nstate\nseconds 6\nstate\n");
        ASSERT_TRUE(session.RunAll(script)) << err.str();
        std::istringstream lines(out.str());
        std::string early;
        std::string late;
        std::getline(lines, early);
        std::getline(lines, late);
        EXPECT_NE(early.find(std::string("\"ProgressNoticeTitle\":\"") + c.title),
                  std::string::npos)
            << early;
        EXPECT_NE(early.find(c.previousUsable ? "\"Coins\":40" : "\"Coins\":0"), std::string::npos)
            << early;
        EXPECT_EQ(late.find("\"ProgressNoticeTitle\""), std::string::npos) << late;
        EXPECT_EQ(Shown(runner), Kind::None);
    }
}

}  // namespace
}  // namespace app_test
