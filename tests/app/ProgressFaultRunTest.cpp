#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameAppFixture.h"
#include "app/Playthrough.h"
#include "platform/Random.h"

namespace app_test {
namespace {

// Faults around what the game remembers: its file overwritten, its disk full, its clock wrong.
class ProgressFaultRunTest : public GameAppTest {
protected:
    // From the title screen, or a level starting by itself, to the coins of the win landed.
    void PlayALevel() {
        Run("frames 3");
        if (TitleShows(runner_)) {
            Run("press StartGame");
        }
        ASSERT_TRUE(PlayOnToTheWinPanel(runner_));
        Run("seconds 6");
    }

    std::string StorePath() const { return dir_.Path() + "/prefs.txt"; }

    // What the file of the runner's store holds once its writes are done, as a fresh launch
    // would read it.
    std::string ProgressOnDisk(app::HeadlessRunner& runner, const std::string& path) {
        runner.Store().Flush();
        CapturedStderr quiet(dir_.Path() + "/reopen-stderr.txt");
        return ProgressText(platform::PreferenceStore::Open(path));
    }
};

struct Garbage {
    const char* name;
    std::string bytes;
};

std::vector<Garbage> GarbageFiles() {
    platform::Random random(7);
    std::string noise;
    for (int i = 0; i < 400; ++i) {
        noise += static_cast<char>(random.Range(0, 256));
    }
    return {{"empty", ""},
            {"noise", noise},
            {"header then noise", "burger-rush-preferences 1\n" + noise},
            {"a valid file of another program", "[settings]\nLevel=900\n"}};
}

TEST_F(ProgressFaultRunTest, GarbageOverTheStoreBetweenTwoLevelsIsReplacedByTheProgress) {
    for (const Garbage& garbage : GarbageFiles()) {
        SCOPED_TRACE(garbage.name);
        const int32_t level = runner_.Store().ReadInt(flow::keys::kLevel);
        PlayALevel();
        // Not overwritten in turn by a write still in progress.
        runner_.Store().Flush();
        std::ofstream(StorePath(), std::ios::binary | std::ios::trunc) << garbage.bytes;
        Run("press LoadNextLevel\nframes 2");
        PlayALevel();
        EXPECT_EQ(runner_.Store().ReadInt(flow::keys::kLevel), level + 2);
        EXPECT_EQ(ProgressOnDisk(runner_, StorePath()), ProgressText(runner_.Store()))
            << "the next save put the whole progress back";
        Run("press LoadNextLevel\nframes 2");
    }
}

TEST_F(ProgressFaultRunTest, GarbageOverTheStoreWhileTheAppIsClosedIsSaidAndPlayGoesOn) {
    PlayALevel();
    for (const Garbage& garbage : GarbageFiles()) {
        SCOPED_TRACE(garbage.name);
        testing_support::TempDir folder;
        const std::string path = folder.Path() + "/prefs.txt";
        std::ofstream(path, std::ios::binary) << garbage.bytes;
        std::string said;
        {
            CapturedStderr messages(folder.Path() + "/stderr.txt");
            app::HeadlessRunner relaunched({path, 1, {2026, 12, 24}}, app::RegisterGameScenes);
            said = messages.TakeNew();
            std::ostringstream out;
            std::ostringstream err;
            app::SimSession session(relaunched, out, err);
            relaunched.Frames(3);
            EXPECT_TRUE(TitleShows(relaunched));
            EXPECT_TRUE(session.Execute("press StartGame")) << err.str();
            EXPECT_TRUE(PlayOnToTheWinPanel(relaunched));
            relaunched.Seconds(6.0f);
            EXPECT_EQ(OutOfRange(relaunched.Store()), "");
        }
        if (!garbage.bytes.empty()) {
            EXPECT_NE(said.find(path), std::string::npos) << "nothing said about it: " << said;
        }
    }
}

// A small file system of its own, filled to the last byte by a filler file that can be taken
// away again. Needs the right to mount, which CI has as root.
class FullDisk {
public:
    explicit FullDisk(const std::string& folder) : folder_(folder) {
        mkdir(folder_.c_str(), 0700);
        if (mount("tmpfs", folder_.c_str(), "tmpfs", 0, "size=64k") != 0) {
            problem_ = std::string("cannot mount a small file system: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~FullDisk() {
        if (mounted_) {
            umount2(folder_.c_str(), MNT_DETACH);
        }
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    const std::string& Problem() const { return problem_; }

    void Fill() {
        const std::string filler = folder_ + "/filler";
        const int fd = open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::vector<char> block(512, 'x');
        while (write(fd, block.data(), block.size()) > 0) {
        }
        // Also the last bytes a short write leaves.
        while (write(fd, block.data(), 1) > 0) {
        }
        close(fd);
    }
    void MakeRoom() { unlink((folder_ + "/filler").c_str()); }

private:
    std::string folder_;
    std::string problem_;
    bool mounted_ = false;
};

// In lockstep, as headless runs write, and freely in the background, as the desktop game does;
// a flush then waits for the writes still in progress, as a closing app would.
TEST_F(ProgressFaultRunTest, AFullDiskAtTheWinLosesNothingOnceThereIsRoomAgain) {
    using Writing = platform::PreferenceStore::Writing;
    for (const Writing writing : {Writing::BackgroundInLockstep, Writing::Background}) {
        SCOPED_TRACE(writing == Writing::Background ? "in the background" : "in lockstep");
        const std::string folder =
            dir_.Path() + (writing == Writing::Background ? "/free" : "/lockstep");
        FullDisk disk(folder);
        if (!disk.Problem().empty()) {
            GTEST_SKIP() << disk.Problem();
        }
        const std::string path = folder + "/prefs.txt";
        app::HeadlessRunner runner({path, 1, {2026, 12, 23}, writing}, app::RegisterGameScenes);
        std::ostringstream out;
        std::ostringstream err;
        app::SimSession session(runner, out, err);
        runner.Frames(3);
        ASSERT_TRUE(session.Execute("press StartGame"));
        const std::string before = ProgressOnDisk(runner, path);

        disk.Fill();
        std::string said;
        {
            CapturedStderr messages(dir_.Path() + "/stderr.txt");
            ASSERT_TRUE(PlayOnToTheWinPanel(runner)) << "a failed save soft-locked the level";
            runner.Seconds(6.0f);
            runner.Store().Flush();
            said = messages.TakeNew();
        }
        EXPECT_NE(said.find("could not save " + path), std::string::npos) << said;
        EXPECT_NE(said.find("No space left on device"), std::string::npos) << said;
        EXPECT_FALSE(runner.Store().LastWriteOk());
        EXPECT_EQ(ProgressOnDisk(runner, path), before) << "the old file stands whole";
        EXPECT_EQ(runner.Store().ReadInt(flow::keys::kLevel), 1);

        disk.MakeRoom();
        ASSERT_TRUE(session.Execute("press LoadNextLevel"));
        runner.Frames(2);
        ASSERT_TRUE(PlayOnToTheWinPanel(runner));
        runner.Seconds(6.0f);
        EXPECT_TRUE(runner.Store().Flush());
        EXPECT_EQ(ProgressOnDisk(runner, path), ProgressText(runner.Store()));
        EXPECT_NE(ProgressOnDisk(runner, path).find("Level=2\n"), std::string::npos);
    }
}

// Days moved forth and back, with a relaunch and a try at the daily reward on each: at most one
// reward is paid per calendar day, however the clock went, nothing is ever taken away, and a
// level still plays at the end.
TEST_F(ProgressFaultRunTest, AClockMovedBackAndForthAcrossDaysPaysAtMostOneRewardADay) {
    const int moves[] = {0, 1, -1, 1, 2, -3, 3, 30, -30, 31, 400, -1000, 1001, 1, 0, -2, 2};
    int day = 0;
    std::set<int> paidDays;
    for (int move : moves) {
        day += move;
        SCOPED_TRACE("day " + std::to_string(day));
        const int32_t coins = runner_.Store().ReadInt(flow::keys::kCoins);
        const int32_t keys = runner_.Store().ReadInt(flow::keys::kKeys);
        Run("date " + std::to_string(move) + "\nrelaunch\nframes 3");
        ASSERT_TRUE(TitleShows(runner_));
        Run("press OpenDailyReward\npress OpenDayReward\nseconds 6\npress CloseDailyReward\n"
            "frames 2");
        EmptyTheChestRoomIfOpen(runner_, session_);
        const int32_t coinsAfter = runner_.Store().ReadInt(flow::keys::kCoins);
        const int32_t keysAfter = runner_.Store().ReadInt(flow::keys::kKeys);
        if (coinsAfter > coins || keysAfter > keys) {
            EXPECT_TRUE(paidDays.insert(day).second) << "a second reward on the same day";
        }
        EXPECT_GE(coinsAfter, coins);
        EXPECT_EQ(OutOfRange(runner_.Store()), "");
        const std::string state = State();
        EXPECT_EQ(state.find("Day -"), std::string::npos) << state;
        EXPECT_EQ(state.find("\"Day 0\""), std::string::npos) << state;
    }
    EXPECT_GE(paidDays.size(), 5u) << "the calendar paid on new days";
    PlayALevel();
}

}  // namespace
}  // namespace app_test
