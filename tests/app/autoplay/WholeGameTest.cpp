#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/GameScenes.h"
#include "app/HeadlessRunner.h"
#include "app/autoplay/AutoPlayer.h"
#include "app/autoplay/LevelReport.h"
#include "app/autoplay/UpgradePolicy.h"
#include "flow/BoosterBehaviour.h"
#include "flow/GameManager.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "rewards/ChestManager.h"
#include "support/TestEngine.h"

namespace {

constexpr int kLevels = 20;
// A level is about a minute of play; three minutes means the player or the game is stuck.
constexpr int kPlayFrameBudget = 3 * 60 * 60;

// The store's progress, read between two frames.
struct Progress {
    int32_t level = 0;
    int32_t coins = 0;
    int32_t keys = 0;
    int32_t upgrades[3] = {};

    static Progress Read(platform::PreferenceStore& store) {
        return {store.ReadInt("Level"),
                store.ReadInt("Coins"),
                store.ReadInt("Keys"),
                {store.ReadInt("Power"), store.ReadInt("Score"), store.ReadInt("Ingredients")}};
    }
};

// Watches every frame of a run for the rules a player relies on, and counts the chest room's
// openings and how each one ended.
class ProgressWatch {
public:
    explicit ProgressWatch(app::HeadlessRunner& runner)
        : runner_(runner), last_(Progress::Read(runner.Store())) {}

    void AfterFrame() {
        const Progress now = Progress::Read(runner_.Store());
        EXPECT_LE(now.keys, 3) << "frame " << frame_;
        EXPECT_GE(now.keys, 0) << "frame " << frame_;
        EXPECT_GE(now.level, last_.level) << "frame " << frame_;
        // Coins only fall by the price of an upgrade bought in the same frame.
        int32_t spent = 0;
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(now.upgrades[i], last_.upgrades[i]) << "frame " << frame_;
            if (now.upgrades[i] == last_.upgrades[i] + 1) {
                spent += flow::BoosterBehaviour::PriceFor(last_.upgrades[i]);
            }
        }
        EXPECT_GE(now.coins, last_.coins - spent) << "frame " << frame_;
        if (spent > 0) {
            EXPECT_EQ(now.coins, last_.coins - spent) << "frame " << frame_;
        }
        const flow::GameManager* game =
            runner_.Engine().GetWorld().FindInstance<flow::GameManager>();
        const bool chests =
            game && game->chestManager && game->chestManager->Object().ActiveInHierarchy();
        if (chests && !chestRoomOpen_) {
            ++chestRoomOpenings_;
            EXPECT_EQ(now.keys, 3) << "frame " << frame_;
        }
        if (!chests && chestRoomOpen_) {
            // Left through its next-level button, which shows once every key is spent.
            EXPECT_EQ(last_.keys, 0) << "frame " << frame_;
        }
        chestRoomOpen_ = chests;
        last_ = now;
        ++frame_;
    }

    int ChestRoomOpenings() const { return chestRoomOpenings_; }

private:
    app::HeadlessRunner& runner_;
    Progress last_;
    bool chestRoomOpen_ = false;
    int chestRoomOpenings_ = 0;
    int frame_ = 0;
};

class WholeGameTest : public ::testing::TestWithParam<app::Skill> {};

TEST_P(WholeGameTest, TwentyLevelsFromAFreshInstall) {
    testing_support::TempDir dir;
    app::HeadlessRunner runner({dir.Path() + "/prefs.txt", 1, {2026, 12, 23}},
                               app::RegisterGameScenes);
    app::AutoPlayOptions options;
    options.skill = GetParam();
    app::AutoPlayer player(runner, options);
    ProgressWatch watch(runner);
    player.SetFrameObserver([&watch] { watch.AfterFrame(); });

    app::RunTotals totals;
    for (int i = 0; i < kLevels; ++i) {
        app::LevelReport report;
        std::string error;
        ASSERT_TRUE(player.PlayLevel(report, error)) << "level " << i << ": " << error;
        SCOPED_TRACE(app::LevelLine(report));
        EXPECT_EQ(report.level, i);
        EXPECT_GT(report.playFrames, 0);
        EXPECT_LE(report.playFrames, kPlayFrameBudget);
        EXPECT_EQ(report.stacked + report.rejected, report.dealt);
        EXPECT_GT(report.launched, 0);
        EXPECT_GE(report.multiplier, 1.0f);
        EXPECT_GT(report.coinsWon, 0);
        EXPECT_LE(report.keysPickedUp, 1);
        EXPECT_EQ(runner.Store().ReadInt("Level"), i + 1);
        totals.Add(report);
    }
    // Every opening of the room spent all three keys on chests.
    EXPECT_EQ(totals.chestsOpened, 3 * watch.ChestRoomOpenings());
    // The first launch's reward, then a new day after every fifth level, each reward taken.
    EXPECT_EQ(totals.dailyRewards, 1 + kLevels / options.levelsPerDay);
    std::printf("%s\n", app::SummaryLine(totals, app::SkillName(options.skill),
                                         options.tapsPerSecond, options.seed)
                            .c_str());
}

INSTANTIATE_TEST_SUITE_P(Skills, WholeGameTest,
                         ::testing::Values(app::Skill::Perfect, app::Skill::Poor),
                         [](const ::testing::TestParamInfo<app::Skill>& info) {
                             return std::string(app::SkillName(info.param));
                         });

// A player with coins for every upgrade: one buying the cheapest on each visit to the title
// screen, and one holding the upgrades, which keeps the store's upgrades and every level's size
// while it plays on through the win panels.
TEST(WholeGameUpgrades, HeldUpgradesStayAsStoredWhileTheCheapestAreBought) {
    struct Case {
        app::UpgradePolicy policy;
        bool buys;
    };
    for (const Case c :
         {Case{app::UpgradePolicy::Cheapest, true}, Case{app::UpgradePolicy::None, false}}) {
        SCOPED_TRACE(app::UpgradePolicyName(c.policy));
        testing_support::TempDir dir;
        app::HeadlessRunner runner({dir.Path() + "/prefs.txt", 1, {2026, 12, 23}},
                                   app::RegisterGameScenes);
        runner.Store().WriteInt("Coins", 1000000);
        runner.Store().WriteInt("Ingredients", 4);
        app::AutoPlayOptions options;
        options.upgrades = c.policy;
        app::AutoPlayer player(runner, options);
        int bought = 0;
        for (int i = 0; i < 2; ++i) {
            app::LevelReport report;
            std::string error;
            ASSERT_TRUE(player.PlayLevel(report, error)) << "level " << i << ": " << error;
            bought += static_cast<int>(report.bought.size());
            if (!c.buys) {
                EXPECT_EQ(report.ingredients, 4) << "level " << i;
            }
        }
        const Progress after = Progress::Read(runner.Store());
        if (c.buys) {
            EXPECT_GT(bought, 0);
            EXPECT_GT(after.upgrades[0] + after.upgrades[1] + after.upgrades[2], 4);
        } else {
            EXPECT_EQ(bought, 0);
            EXPECT_EQ(after.upgrades[0], 0);
            EXPECT_EQ(after.upgrades[1], 0);
            EXPECT_EQ(after.upgrades[2], 4);
            EXPECT_GT(after.coins, 1000000);
        }
    }
}

}  // namespace
