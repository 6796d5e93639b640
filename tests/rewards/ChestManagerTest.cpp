/*
 * Plays the nine-chest room through real taps and checks what an opening costs, pays and shows.
 * SetUp loads the scene and stores three keys; a test then calls OpenAndInitChests, which marks
 * the large chest, before it taps one. OpenChest reads the payment as the difference in the stored
 * coin count, so it can be compared with the ids the room drew. Keys and coins live in the
 * preference store and outlast a Reload, while the room itself starts afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/NumberText.h"
#include "platform/Random.h"
#include "platform/ui/Image.h"
#include "rewards/ChestBehaviour.h"
#include "rewards/ChestManager.h"
#include "rewards/RewardSceneFixture.h"

namespace {

using rewards::ChestManager;

// Zero-based like IdChests; tests append "Opened", "RewardLarge" or "RewardSmall" to reach the
// parts of a chest.
std::string ChestName(int i) {
    return "Chest" + platform::IntToText(i);
}

// An id of 1 marks a large chest; other values count as small.
int LargeCount(const ChestManager& room) {
    const auto& ids = room.IdChests();
    return static_cast<int>(std::count(ids.begin(), ids.end(), 1));
}

class ChestRoomTest : public rewards_test::RewardSceneTest {
protected:
    void SetUp() override {
        Load();
        SetKeys(3);
    }
    // Opens a chest and lets its coins land; returns what it paid.
    int32_t OpenChest(int i) {
        // Read before the tap, because the payment is stored at the tap and not when the coins
        // land. A tap that opens nothing gives 0.
        const int32_t before = Coins();
        Tap(ChestName(i));
        LetRewardsLand();
        return Coins() - before;
    }
    std::string KeySprite(int k) {
        return Named("ChestKey" + platform::IntToText(k)).GetComponent<platform::Image>()->sprite;
    }
};

TEST_F(ChestRoomTest, AllNineChestsPayOneFiftyAndEightTwentyFive) {
    Room().OpenAndInitChests();
    ASSERT_TRUE(Showing("ChestRoom"));
    std::array<int32_t, ChestManager::kChestCount> paid{};
    // Three keys last for chests 0 to 2, so the refills fall before chests 3 and 6 and none is
    // left at the end.
    for (int i = 0; i < ChestManager::kChestCount; ++i) {
        // The room holds three keys at a time: refill them as the road and the calendar do.
        if (Keys() == 0) {
            Level().UpdateKeys(3, false);
        }
        paid[static_cast<std::size_t>(i)] = OpenChest(i);
        EXPECT_EQ(paid[static_cast<std::size_t>(i)],
                  Room().IdChests()[static_cast<std::size_t>(i)] == 1 ? 50 : 25)
            << "chest " << i;
        EXPECT_TRUE(Showing(ChestName(i) + "Opened"));
    }
    EXPECT_EQ(std::count(paid.begin(), paid.end(), 50), 1);
    EXPECT_EQ(std::count(paid.begin(), paid.end(), 25), 8);
    // One large and eight small chests, from an empty purse: 50 + 8 * 25 = 250.
    EXPECT_EQ(Coins(), 250);
    EXPECT_EQ(Keys(), 0);
}

TEST_F(ChestRoomTest, TheLargeChestShowsItsOwnPictureOnly) {
    Room().OpenAndInitChests();
    for (int i = 0; i < ChestManager::kChestCount; ++i) {
        const bool large = Room().IdChests()[static_cast<std::size_t>(i)] == 1;
        EXPECT_EQ(Named(ChestName(i) + "RewardLarge").ActiveSelf(), large);
        EXPECT_EQ(Named(ChestName(i) + "RewardSmall").ActiveSelf(), !large);
        // Closed: the prize waits under the opened picture.
        EXPECT_FALSE(Showing(ChestName(i) + "Opened"));
    }
}

TEST_F(ChestRoomTest, EachChestSpendsOneKeyAndTheKeyDisplayFollows) {
    Room().OpenAndInitChests();
    // Keys give way to rings from index 0 upwards: with n keys left, sprite k is a key when k >= 3
    // - n.
    EXPECT_EQ(KeySprite(0), "key");
    EXPECT_EQ(KeySprite(1), "key");
    EXPECT_EQ(KeySprite(2), "key");
    EXPECT_FALSE(Showing("ChestNextLevel"));

    // Tapped out of order, 4, 0, 8, to show that the display follows the number of keys and not
    // the chest.
    OpenChest(4);
    EXPECT_EQ(Keys(), 2);
    EXPECT_EQ(KeySprite(0), "ring");
    EXPECT_EQ(KeySprite(1), "key");

    OpenChest(0);
    EXPECT_EQ(Keys(), 1);
    EXPECT_EQ(KeySprite(0), "ring");
    EXPECT_EQ(KeySprite(1), "ring");
    EXPECT_EQ(KeySprite(2), "key");
    EXPECT_TRUE(Showing("ChestKeyZone"));

    OpenChest(8);
    EXPECT_EQ(Keys(), 0);
    EXPECT_FALSE(Showing("ChestKeyZone"));
    EXPECT_TRUE(Showing("ChestNextLevel"));
}

TEST_F(ChestRoomTest, NoChestOpensWithoutAKey) {
    Room().OpenAndInitChests();
    for (int i = 0; i < 3; ++i) {
        OpenChest(i);
    }
    const int32_t coins = Coins();
    for (int i = 3; i < ChestManager::kChestCount; ++i) {
        EXPECT_EQ(OpenChest(i), 0) << "chest " << i;
        EXPECT_FALSE(Showing(ChestName(i) + "Opened"));
        // Still interactable, so the refusal comes from the missing key and not from a disabled
        // button.
        EXPECT_TRUE(Named(ChestName(i)).GetComponent<platform::Button>()->interactable);
    }
    EXPECT_EQ(Coins(), coins);
    EXPECT_EQ(Keys(), 0);
}

TEST_F(ChestRoomTest, AChestTappedTwicePaysOnce) {
    Room().OpenAndInitChests();
    const int32_t first = OpenChest(2);
    // Without a first payment, the 0 from the second tap would prove nothing.
    EXPECT_GT(first, 0);
    EXPECT_EQ(OpenChest(2), 0);
    EXPECT_EQ(Keys(), 2);
}

TEST_F(ChestRoomTest, KeyAndCoinsAreStoredTogetherAndTheCoinsShowAsTheyLand) {
    Room().OpenAndInitChests();
    // A bare Tap instead of OpenChest, to catch the moment when key and coins are already stored
    // but the coins still fly and the shown count is 0.
    Tap(ChestName(0));
    EXPECT_EQ(Keys(), 2);
    const int32_t paid = Coins();
    EXPECT_TRUE(paid == 25 || paid == 50) << paid;
    EXPECT_EQ(Level().GetCoinsShown(), 0);
    EXPECT_GT(Level().FlyingCoinCount(), 0u);
    LetRewardsLand();
    EXPECT_EQ(Level().FlyingCoinCount(), 0u);
    EXPECT_EQ(Level().GetCoinsShown(), paid);
    EXPECT_EQ(Coins(), paid);
}

TEST_F(ChestRoomTest, OpeningAChestPulsesOnlyWithVibrationOn) {
    struct Case {
        int32_t vibration;
        int pulses;
    };
    for (const Case c : {Case{1, 1}, Case{0, 0}}) {
        // Written before Reload so that the new scene starts with this setting.
        t_.Store().WriteInt(flow::keys::kVibration, c.vibration);
        Reload();
        SetKeys(3);
        Room().OpenAndInitChests();
        const int before = t_.Haptics().ShortCount();
        // Before any coin lands: arrivals have pulses of their own.
        Tap(ChestName(0));
        EXPECT_EQ(t_.Haptics().ShortCount() - before, c.pulses) << "vibration " << c.vibration;
    }
}

TEST_F(ChestRoomTest, TheNextLevelButtonReloadsOnceTheKeysAreSpent) {
    Room().OpenAndInitChests();
    for (int i = 0; i < 3; ++i) {
        OpenChest(i);
    }
    Tap("ChestNextLevel");
    // The tap only requests the load; the next frame carries it out.
    EXPECT_TRUE(Game().IsLoadScene());
    t_.Frames(1);
    // A fresh scene: a closed room.
    EXPECT_FALSE(Showing("ChestRoom"));
}

TEST_F(ChestRoomTest, TheLargeChestIsDrawnAmongAllNine) {
    std::array<int, ChestManager::kChestCount> seen{};
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        // A fresh scene for each seed: opening the same room again would add a second large chest.
        Reload();
        t_.Engine().GetRandom().Seed(seed);
        Room().OpenAndInitChests();
        ASSERT_EQ(LargeCount(Room()), 1) << "seed " << seed;
        const auto& ids = Room().IdChests();
        // The position of the single 1 is the chest drawn. An even draw gives each about 22 of the
        // 200.
        ++seen[static_cast<std::size_t>(std::find(ids.begin(), ids.end(), 1) - ids.begin())];
    }
    for (int i = 0; i < ChestManager::kChestCount; ++i) {
        EXPECT_GT(seen[static_cast<std::size_t>(i)], 0) << "chest " << i;
    }
}

TEST_F(ChestRoomTest, ReopeningMarksOneMoreAndEndsWhenAllNineAreLarge) {
    // No reload in between, so the marks add up: one after the first opening, nine after the
    // ninth.
    for (int opening = 1; opening <= ChestManager::kChestCount; ++opening) {
        Room().OpenAndInitChests();
        EXPECT_EQ(LargeCount(Room()), opening);
    }
    // Every chest large: the search has nothing to find, and must still end.
    Room().OpenAndInitChests();
    // The tenth opening clears the nine marks and draws a single new one.
    EXPECT_EQ(LargeCount(Room()), 1);
    for (int i = 0; i < ChestManager::kChestCount; ++i) {
        EXPECT_EQ(Room().chests[static_cast<std::size_t>(i)]->IdReward(),
                  Room().IdChests()[static_cast<std::size_t>(i)]);
    }
}

}  // namespace
