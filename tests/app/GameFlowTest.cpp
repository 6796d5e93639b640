/*
 * Tests the flow around a level: title, win panel, chest room, purchases, switches and scene
 * reloads. Commands go in through Run, and results are read from the state line, the store or the
 * scene clock. Levels are not played out: PlayToTheWin starts one and calls SetWin directly, so
 * each test picks its own winnings. Values a test needs in the store are written before the step
 * that reads them.
 */
#include <gtest/gtest.h>

#include "app/GameAppFixture.h"
#include "flow/GameManager.h"
#include "flow/ProgressKeys.h"
#include "platform/World.h"

namespace app_test {
namespace {

class GameFlowTest : public GameAppTest {
protected:
    // Looked up on each call, so no pointer is kept across a scene reload or a relaunch.
    flow::GameManager& Game() {
        flow::GameManager* game = runner_.Engine().GetWorld().FindInstance<flow::GameManager>();
        EXPECT_NE(game, nullptr);
        return *game;
    }
    // Play from the title screen to the win; the finish of a level calls SetWin.
    void PlayToTheWin(int32_t wonCoins) {
        // The frames after the press let play begin before the win is set, and the last frame lets
        // the win show in the state.
        Run("frames 3\npress StartGame\nframes 2");
        Game().SetWin(wonCoins);
        Run("frames 1");
    }
    // The clock restarts with each scene load, so a small value shows that a reload happened and a
    // larger one that it did not.
    double SceneSeconds() { return runner_.Engine().GetTime().SinceSceneLoad(); }
};

TEST_F(GameFlowTest, AFreshInstallReadsZerosAndShowsTheTitleWithLevelZero) {
    Run("frames 3");
    EXPECT_STATE("\"scene\":\"Game\"");
    EXPECT_STATE(
        "\"panels\":{\"title\":true,\"win\":false,\"chests\":false,\"calendar\":false,"
        "\"blocker\":false}");
    EXPECT_STATE("\"inGame\":false");
    EXPECT_STATE("\"LevelText\":\"Level 0\"");
    EXPECT_STATE("\"CoinsText\":\"0\"");
    EXPECT_STATE(
        "\"store\":{\"Level\":0,\"Coins\":0,\"Keys\":0,\"Power\":0,\"Score\":0,"
        "\"Ingredients\":0,\"Vibration\":1,\"TutoHand\":1,");
    EXPECT_STATE("\"IngredientsMultiplier\":\"10\"");
    EXPECT_STATE("\"IngredientsPrice\":\"50\"");
    EXPECT_STATE("\"volume\":1");
}

TEST_F(GameFlowTest, StartingPlayHidesTheTitle) {
    Run("frames 3\npress StartGame");
    EXPECT_STATE("\"title\":false");
    EXPECT_STATE("\"inGame\":true");
    EXPECT_NOT_STATE("\"StartText\"");
}

TEST_F(GameFlowTest, VibrationIsOnAgainAfterARelaunch) {
    Run("frames 3\npress SetVibration");
    EXPECT_STATE("\"Vibration\":0");
    EXPECT_STATE("\"short\":0");
    Run("relaunch\nframes 3");
    EXPECT_STATE("\"Vibration\":1");
    auto* on = runner_.Engine().GetWorld().FindByName("VibrationOn");
    ASSERT_NE(on, nullptr);
    EXPECT_TRUE(on->ActiveInHierarchy());
}

TEST_F(GameFlowTest, SoundSwitchLastsForTheLaunchOnly) {
    Run("frames 3\npress ChangeMuteState");
    EXPECT_STATE("\"volume\":0");
    // Still off on the next level: the switch outlives the reload.
    PlayToTheWin(0);
    Run("press LoadNextLevel\nframes 2");
    EXPECT_STATE("\"volume\":0");
    Run("relaunch\nframes 3");
    EXPECT_STATE("\"volume\":1");
}

TEST_F(GameFlowTest, TheWinPanelShowsTheKeysAndNextLevelPlaysAtOnce) {
    runner_.Store().WriteInt(flow::keys::kKeys, 2);
    PlayToTheWin(30);
    EXPECT_STATE("\"win\":true");
    EXPECT_STATE("\"inGame\":false");
    // The level is already counted when the panel shows, before any button is pressed.
    EXPECT_STATE("\"Level\":1");
    EXPECT_STATE("\"WonCoinsText\":\"+30\"");
    // Lower-case coins are those still in flight, apart from the stored Coins: three fly for the
    // 30 won, ten coins' worth each.
    EXPECT_STATE("\"coins\":3");
    Run("seconds 5");
    EXPECT_STATE("\"Coins\":30");
    EXPECT_STATE("\"blocker\":false");

    Run("press LoadNextLevel\nframes 2");
    EXPECT_STATE("\"LevelText\":\"Level 1\"");
    EXPECT_STATE("\"title\":false");
    EXPECT_STATE("\"inGame\":true");
}

TEST_F(GameFlowTest, ADoublePressOfNextLevelReloadsOnce) {
    PlayToTheWin(0);
    Run("seconds 1");
    // Two fingers lift from the button in the same frame: both clicks run.
    Run("touch down 540 1170 1\ntouch down 540 1170 2\nframes 1\n"
        "touch up 1\ntouch up 2\nframes 1");
    // Checked while the load is still pending, to show that the clicks reached the button before
    // the clock is used to rule out a second load.
    ASSERT_TRUE(Game().IsLoadScene());
    Run("frames 30");
    // The frame that loads the scene starts its clock: 29 frame steps since.
    EXPECT_NEAR(SceneSeconds(), 29.0 / 60.0, 1e-6);
    EXPECT_STATE("\"LevelText\":\"Level 1\"");
    EXPECT_STATE("\"inGame\":true");
}

TEST_F(GameFlowTest, ReturnToTitleWithThreeKeysOpensTheChestRoom) {
    runner_.Store().WriteInt(flow::keys::kKeys, 3);
    PlayToTheWin(0);
    // Too few frames for the clock to reach 0.1 after a reload, as 5 / 60 is about 0.083; the
    // clock check below relies on this.
    Run("press BackToMenu\nframes 5");
    EXPECT_STATE("\"chests\":true");
    EXPECT_STATE("\"win\":true");
    // No reload yet: the room's own next-level button leads on, into the title screen.
    EXPECT_GT(SceneSeconds(), 0.1);
    // Each chest's coins fly with the blocker up; the next chest waits for them.
    Run("press Chest4\nseconds 3\npress Chest0\nseconds 3\npress Chest8\nseconds 3\n"
        "press ChestNextLevel\nframes 2");
    // Three chests opened at one key each use up all three.
    EXPECT_STATE("\"Keys\":0");
    EXPECT_STATE("\"title\":true");
    EXPECT_STATE("\"chests\":false");
}

TEST_F(GameFlowTest, ReturnToTitleWithFewerKeysReloadsIntoTheTitle) {
    runner_.Store().WriteInt(flow::keys::kKeys, 2);
    PlayToTheWin(0);
    Run("press BackToMenu\nframes 2");
    EXPECT_STATE("\"title\":true");
    EXPECT_STATE("\"chests\":false");
    EXPECT_STATE("\"win\":false");
    EXPECT_STATE("\"inGame\":false");
    EXPECT_STATE("\"LevelText\":\"Level 1\"");
}

TEST_F(GameFlowTest, APurchaseWorksWithFiftyCoinsAndNotWithFortyNine) {
    runner_.Store().WriteInt(flow::keys::kCoins, 49);
    Run("frames 3\npress UpIngredients");
    EXPECT_STATE("\"Ingredients\":0");
    EXPECT_STATE("\"Coins\":49");
    EXPECT_STATE("\"short\":0");
    // Written straight to the store with no relaunch, so the purchase has to read the balance at
    // the moment of the press.
    runner_.Store().WriteInt(flow::keys::kCoins, 50);
    Run("press UpIngredients");
    EXPECT_STATE("\"Ingredients\":1");
    EXPECT_STATE("\"Coins\":0");
    EXPECT_STATE("\"CoinsText\":\"0\"");
    // Level 1 shows 10 + 1 = 11, and the price goes from 50 to 60.
    EXPECT_STATE("\"IngredientsMultiplier\":\"11\"");
    EXPECT_STATE("\"IngredientsPrice\":\"60\"");
    // Stays 0 for the refused press above and becomes 1 with the purchase.
    EXPECT_STATE("\"short\":1");
}

TEST_F(GameFlowTest, BoosterFacesShowTheStoredLevels) {
    // Written before the first frame, so the title screen finds the levels when it loads. Level 3
    // gives 1 + 3 * 0.1 = x1.3 and a price of 50 + 3 * 10 = 80.
    runner_.Store().WriteInt(flow::keys::kPower, 3);
    Run("frames 3");
    EXPECT_STATE("\"PowerMultiplier\":\"x1.3\"");
    EXPECT_STATE("\"PowerPrice\":\"80\"");
    EXPECT_STATE("\"IngredientsMultiplier\":\"10\"");
    EXPECT_STATE("\"IngredientsPrice\":\"50\"");
}

TEST_F(GameFlowTest, HiddenBlockedAndSwitchedOffButtonsDoNotReact) {
    runner_.Store().WriteInt(flow::keys::kCoins, 500);
    Run("frames 3");
    // Hidden: the win panel's button while the title shows.
    Run("press LoadNextLevel\nframes 3");
    // A reload would have restarted the clock, and three frames bring it to 3 / 60 = 0.05 at most.
    EXPECT_GT(SceneSeconds(), 0.05);
    EXPECT_STATE("\"title\":true");
    // A press on a hidden button is only noted in the error text; the command is not rejected, or
    // Run would have failed.
    EXPECT_NE(err_.str().find("hidden"), std::string::npos) << err_.str();
    // Covered: the blocker is up while the daily coins fly.
    Run("press OpenDailyReward\npress OpenDayReward\npress CloseDailyReward");
    EXPECT_STATE("\"blocker\":true");
    Run("press UpScore");
    EXPECT_STATE("\"Score\":0");
    // The close press came while the blocker was up, so the calendar is still open.
    EXPECT_STATE("\"calendar\":true");
    Run("seconds 6");
    EXPECT_STATE("\"blocker\":false");
    // The 500 written at the start plus the daily 100.
    EXPECT_STATE("\"Coins\":600");
    // Not interactable: today's reward was taken.
    Run("press OpenDayReward\nseconds 3");
    EXPECT_STATE("\"Coins\":600");
    // The same two presses that did nothing under the blocker now work, which shows that the
    // blocker was what stopped them.
    Run("press CloseDailyReward\npress UpScore");
    EXPECT_STATE("\"calendar\":false");
    EXPECT_STATE("\"Score\":1");
}

}  // namespace
}  // namespace app_test
