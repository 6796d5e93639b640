#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameAppFixture.h"
#include "app/Playthrough.h"

namespace app_test {
namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

Files ReadFolder(const std::string& folder) {
    Files files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().filename().string()] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return files;
}

// Leaves the folder holding exactly `files`, with `damaged` in place of the store.
void WriteFolder(const std::string& folder, const Files& files, const std::string& damaged) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        fs::remove(entry.path());
    }
    for (const auto& [name, bytes] : files) {
        std::ofstream(folder + "/" + name, std::ios::binary)
            << (name == "prefs.txt" ? damaged : bytes);
    }
}

// One damaged copy of a store the game wrote, and what the game made of it.
struct Outcome {
    std::string damaged;
    std::string message;
};

class StoreDamageTest : public GameAppTest {
protected:
    // A store as a player leaves it: a daily reward taken, an upgrade bought, a level won and
    // paid; with everything else the game keeps beside it.
    Files PlayedStore() {
        Run("frames 3\npress OpenDailyReward\npress OpenDayReward\nseconds 6\n"
            "press CloseDailyReward\npress UpPower\npress StartGame");
        EXPECT_TRUE(PlayOnToTheWinPanel(runner_));
        Run("seconds 6");
        runner_.Store().Flush();
        return ReadFolder(dir_.Path());
    }
};

// Every file a cut-short write or a flipped byte can leave: the game starts on each, says on
// stderr when it could not use what it found, and plays a level with values in range. The store
// is opened for every damaged copy; the game then depends on nothing but the values it opened
// with, so it is played once for each distinct set of values.
TEST_F(StoreDamageTest, EveryTruncationAndByteChangeStartsTheGameWithValuesInRange) {
    const Files written = PlayedStore();
    const std::string original = written.at("prefs.txt");
    ASSERT_GT(original.size(), 100u);
    const std::string originalProgress = ProgressText(runner_.Store());
    ASSERT_NE(originalProgress.find("Level=1"), std::string::npos) << originalProgress;

    std::vector<std::string> damaged;
    for (std::size_t length = 0; length < original.size(); ++length) {
        damaged.push_back(original.substr(0, length));
    }
    for (std::size_t at = 0; at < original.size(); ++at) {
        for (int byte = 0; byte < 256; ++byte) {
            if (static_cast<char>(byte) != original[at]) {
                std::string copy = original;
                copy[at] = static_cast<char>(byte);
                damaged.push_back(std::move(copy));
            }
        }
    }

    testing_support::TempDir work;
    testing_support::TempDir logs;
    const std::string path = work.Path() + "/prefs.txt";
    std::map<std::string, Outcome> byProgress;
    int unsaid = 0;
    {
        CapturedStderr messages(logs.Path() + "/stderr.txt");
        for (const std::string& bytes : damaged) {
            WriteFolder(work.Path(), written, bytes);
            const platform::PreferenceStore store = platform::PreferenceStore::Open(path);
            const std::string message = messages.TakeNew();
            const std::string progress = ProgressText(store);
            if (progress != originalProgress && message.find(path) == std::string::npos) {
                ++unsaid;
            }
            byProgress.emplace(progress, Outcome{bytes, message});
        }
    }
    std::cout << damaged.size() << " damaged stores, " << byProgress.size()
              << " distinct sets of values\n";
    EXPECT_EQ(unsaid, 0) << "stores opened with other values than written, and nothing said";

    for (const auto& [progress, outcome] : byProgress) {
        SCOPED_TRACE("opened with\n" + progress + "after\n" + outcome.message);
        testing_support::TempDir folder;
        WriteFolder(folder.Path(), written, outcome.damaged);
        app::HeadlessRunner runner({folder.Path() + "/prefs.txt", 1, {2026, 12, 24}},
                                   app::RegisterGameScenes);
        runner.Frames(3);
        EXPECT_TRUE(TitleShows(runner));
        EXPECT_EQ(OutOfRange(runner.Store()), "");
        std::ostringstream out;
        std::ostringstream err;
        app::SimSession session(runner, out, err);
        EXPECT_TRUE(session.Execute("press StartGame")) << err.str();
        EXPECT_TRUE(PlayOnToTheWinPanel(runner));
        runner.Seconds(6.0f);
        EXPECT_EQ(OutOfRange(runner.Store()), "");
    }
}

struct EditedValue {
    const char* key;
    int32_t number;
    const char* text;
};

// A store edited by hand behind a correct checksum, one value at a time: the game starts,
// plays a level and ends it with every counter in range.
void ExpectPlaysWithEditedValue(const EditedValue& edit) {
    SCOPED_TRACE(std::string(edit.key) + " = " +
                 (edit.text ? std::string(edit.text) : std::to_string(edit.number)));
    testing_support::TempDir folder;
    const std::string path = folder.Path() + "/prefs.txt";
    {
        platform::PreferenceStore store = platform::PreferenceStore::Open(path);
        if (edit.text) {
            store.WriteText(edit.key, edit.text);
        } else {
            store.WriteInt(edit.key, edit.number);
        }
        ASSERT_TRUE(store.Commit());
    }
    app::HeadlessRunner runner({path, 1, {2026, 12, 24}}, app::RegisterGameScenes);
    std::ostringstream out;
    std::ostringstream err;
    app::SimSession session(runner, out, err);
    runner.Frames(3);
    EXPECT_TRUE(TitleShows(runner));
    EXPECT_EQ(OutOfRange(runner.Store()), "");
    // The title screen's purchases and calendar work from the values it found.
    for (const char* line :
         {"press UpPower", "press UpScore", "press UpIngredients", "press OpenDailyReward",
          "press OpenDayReward", "seconds 6", "press CloseDailyReward", "frames 2"}) {
        EXPECT_TRUE(session.Execute(line)) << err.str();
    }
    // Closing the calendar with three keys opens the chest room, whose next-level button
    // starts the next level at once (the title screen has been passed in this launch).
    const flow::GameManager* game = runner.Engine().GetWorld().FindInstance<flow::GameManager>();
    const bool roomOpen =
        game && game->chestManager && game->chestManager->Object().ActiveInHierarchy();
    EmptyTheChestRoomIfOpen(runner, session);
    if (!roomOpen) {
        EXPECT_TRUE(TitleShows(runner));
        EXPECT_TRUE(session.Execute("press StartGame")) << err.str();
    }
    EXPECT_TRUE(PlayOnToTheWinPanel(runner));
    runner.Seconds(6.0f);
    EXPECT_EQ(OutOfRange(runner.Store()), "");
}

// Values no operation of the game can reach. Each is brought into range as it is read, with
// arithmetic on it saturating, so none overflows, soft-locks the launch (a huge "Power"), runs
// out of memory (a huge "Ingredients"), keeps negative keys and coins, or pays a daily reward
// that takes minutes to fly in.
TEST(StoreEditedByHand, ValuesNoOperationReachesAreBroughtIntoRange) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    const EditedValue cases[] = {
        {"Level", kMax, nullptr},
        {"Level", -3, nullptr},
        {"Level", kMin, nullptr},
        {"Coins", kMax - 10, nullptr},
        {"Coins", -1000, nullptr},
        {"Coins", kMin, nullptr},
        {"Keys", -5, nullptr},
        {"Keys", 99, nullptr},
        {"Keys", kMax, nullptr},
        {"Power", kMax, nullptr},
        {"Power", -2, nullptr},
        {"Power", 10000, nullptr},
        {"Score", kMax, nullptr},
        {"Score", 10000, nullptr},
        {"Score", -7, nullptr},
        {"Ingredients", kMax, nullptr},
        {"Ingredients", -20, nullptr},
        {"Ingredients", 1000, nullptr},
        // A streak begun two thousand years ago: day 739974, paying millions.
        {"FirstDateReward", 0, "0001-01-01"},
    };
    for (const EditedValue& edit : cases) {
        ExpectPlaysWithEditedValue(edit);
    }
}

TEST(StoreEditedByHand, RewardDatesThatDoNotParseOrLieFarAwayLeaveTheGamePlayable) {
    const EditedValue cases[] = {
        {"FirstDateReward", 0, "not a date"},
        {"LastDateReward", 0, "not a date"},
        {"LastDateReward", 0, "9999-12-31"},
        {"LastDateReward", 0, ""},
    };
    for (const EditedValue& edit : cases) {
        ExpectPlaysWithEditedValue(edit);
    }
}

}  // namespace
}  // namespace app_test
