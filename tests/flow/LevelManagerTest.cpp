/*
 * Checks the stored counters for level, coins, keys and upgrades against the labels and icons that
 * show them. Tests seed the store, call Load to fill the display, act on the level manager and
 * compare both sides. The two may differ for a while: an animated reward is stored at once but
 * shown only as its flying icons land, so tests simulate the landing time before they read the
 * final labels. Counters outside their range are expected to be pulled back into it, both on load
 * and on each change.
 */
#include <gtest/gtest.h>

#include <vector>

#include "feedback/CoinExplosionBehaviour.h"
#include "flow/FlowSceneFixture.h"
#include "flow/LevelManager.h"
#include "flow/ProgressKeys.h"

namespace flow_test {
namespace {

namespace keys = flow::keys;

// The values of the flying coins in flight, in creation order.
std::vector<int32_t> FlyingValues(platform::World& world) {
    std::vector<platform::SceneObject*> roots;
    world.Roots(roots);
    std::vector<feedback::CoinExplosionBehaviour*> coins;
    for (platform::SceneObject* root : roots) {
        // The search covers every root, so the helper needs no knowledge of which object the
        // flying coins hang under.
        root->GetComponentsInChildren<feedback::CoinExplosionBehaviour>(coins);
    }
    std::vector<int32_t> values;
    for (const feedback::CoinExplosionBehaviour* coin : coins) {
        values.push_back(coin->ValueCoins());
    }
    return values;
}

using LevelManagerTest = FlowSceneTest;

TEST_F(LevelManagerTest, FreshInstallReadsZerosAndShowsLevelZero) {
    Load();
    flow::LevelManager& level = Level();
    EXPECT_EQ(level.GetCurrentLevel(), 0);
    EXPECT_EQ(level.GetCoins(), 0);
    EXPECT_EQ(level.GetKeys(), 0);
    EXPECT_EQ(level.GetPower(), 0);
    EXPECT_EQ(level.GetScore(), 0);
    EXPECT_EQ(level.GetIngredients(), 0);
    EXPECT_EQ(Text("LevelText"), "Level 0");
    EXPECT_EQ(Text("CoinsText"), "0");
    EXPECT_EQ(Text("CoinsTextShop"), "0");
    for (const char* icon : {"KeyIcon0", "KeyIcon1", "KeyIcon2"}) {
        EXPECT_EQ(Sprite(icon), kKeySlot) << icon;
    }
}

TEST_F(LevelManagerTest, DisplayIsFilledFromTheStore) {
    Store(keys::kLevel, 7);
    Store(keys::kCoins, 1234);
    Store(keys::kKeys, 2);
    Store(keys::kPower, 3);
    Store(keys::kIngredients, 4);
    Load();
    EXPECT_EQ(Text("LevelText"), "Level 7");
    EXPECT_EQ(Text("CoinsText"), "1234");
    EXPECT_EQ(Text("CoinsTextShop"), "1234");
    EXPECT_EQ(Sprite("KeyIcon0"), kKeyHeld);
    EXPECT_EQ(Sprite("KeyIcon1"), kKeyHeld);
    EXPECT_EQ(Sprite("KeyIcon2"), kKeySlot);
    // Power gains a tenth per level above 1, so level 3 reads x1.3. The score was left alone and
    // reads x1 without a decimal, while 4 ingredients read 14.
    EXPECT_EQ(Text("PowerMultiplier"), "x1.3");
    EXPECT_EQ(Text("ScoreMultiplier"), "x1");
    EXPECT_EQ(Text("IngredientsMultiplier"), "14");
}

TEST_F(LevelManagerTest, LevelOnlyGrowsByOne) {
    Store(keys::kLevel, 41);
    Load();
    Level().UpCurrentLevel();
    EXPECT_EQ(Stored(keys::kLevel), 42);
}

TEST_F(LevelManagerTest, DirectCoinsChangeTheStoreAtOnceBetweenZeroAndTheLargestValue) {
    Store(keys::kCoins, 20);
    Load();
    Level().UpdateCoins(15, false);
    EXPECT_EQ(Stored(keys::kCoins), 35);
    EXPECT_EQ(Text("CoinsText"), "35");
    EXPECT_EQ(Text("CoinsTextShop"), "35");
    // 35 - 50 would be -15; the change is not refused but stops at 0.
    Level().UpdateCoins(-50, false);
    EXPECT_EQ(Stored(keys::kCoins), 0);
    EXPECT_EQ(Text("CoinsText"), "0");
    // Written straight to the store after Load, so UpdateCoins has to start from the stored
    // balance: adding 100 to the 0 it last showed would give 100. The true sum does not fit in 32
    // bits and has to stop at 2147483647.
    Store(keys::kCoins, 2147483600);
    Level().UpdateCoins(100, false);
    EXPECT_EQ(Stored(keys::kCoins), 2147483647);
    // The smallest 32-bit value is spelled as a subtraction because 2147483648 does not fit in an
    // int. The sum here is -1, which is held at 0.
    Level().UpdateCoins(-2147483647 - 1, false);
    EXPECT_EQ(Stored(keys::kCoins), 0);
}

TEST_F(LevelManagerTest, LevelStopsAtTheLargestValue) {
    Store(keys::kLevel, 2147483647);
    Load();
    // One more would overflow, so the level must stay where it is instead of wrapping to a
    // negative number.
    Level().UpCurrentLevel();
    EXPECT_EQ(Stored(keys::kLevel), 2147483647);
    EXPECT_EQ(Text("LevelText"), "Level 2147483647");
}

TEST_F(LevelManagerTest, OutOfRangeStoredCountersAreReadIntoRangeAndRepairedWithAMessage) {
    struct Case {
        std::string_view key;
        int32_t stored;
        int32_t used;
    };
    // Negative counters are read as 0, while 7 keys become 3 and 1000 ingredients become
    // kMaxIngredients.
    const Case cases[] = {
        {keys::kLevel, -5, 0},
        {keys::kCoins, -2147483647 - 1, 0},
        {keys::kKeys, 7, 3},
        {keys::kKeys, -1, 0},
        {keys::kPower, -3, 0},
        {keys::kScore, -2147483647 - 1, 0},
        {keys::kIngredients, -12, 0},
        {keys::kIngredients, 1000, flow::LevelManager::kMaxIngredients},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored));
        Store(c.key, c.stored);
        ::testing::internal::CaptureStderr();
        // Only the load is captured, since that is where the bad value is repaired and reported.
        // The message must contain the key's name.
        Load();
        const std::string messages = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(messages.find(std::string(c.key)), std::string::npos) << messages;
        EXPECT_EQ(Stored(c.key), c.used);
        // Cleared so that the next case loads with only its own counter out of range.
        Store(c.key, 0);
    }
    Store(keys::kKeys, -4);
    Store(keys::kCoins, -9);
    ::testing::internal::CaptureStderr();
    Load();
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(Text("CoinsText"), "0");
    // Adding to the raw -4 would give -3 and store 0; the expected 1 shows that the count starts
    // from the repaired 0.
    Level().UpdateKeys(1, false);
    EXPECT_EQ(Stored(keys::kKeys), 1);
    EXPECT_EQ(Sprite("KeyIcon0"), kKeyHeld);
    EXPECT_EQ(Sprite("KeyIcon1"), kKeySlot);
}

TEST_F(LevelManagerTest, KeysCapAtThree) {
    struct Case {
        int32_t held;
        int32_t won;
        int32_t expected;
    };
    // The sum of held and won is kept between 0 and 3: 2 + 2 stops at 3, 3 - 1 gives 2 and 0 - 1
    // stays at 0. The extreme amounts must end at the same two limits.
    const Case cases[] = {
        {0, 1, 1},  {2, 2, 3},          {3, 1, 3},  {1, 150, 3},
        {3, -1, 2}, {0, 2147483647, 3}, {0, -1, 0}, {3, -2147483647 - 1, 0},
    };
    for (const Case& c : cases) {
        Store(keys::kKeys, c.held);
        Load();
        Level().UpdateKeys(c.won, false);
        EXPECT_EQ(Stored(keys::kKeys), c.expected) << c.held << " + " << c.won;
    }
}

TEST_F(LevelManagerTest, KeyIconsAreLitButNeverDarkened) {
    Store(keys::kKeys, 3);
    Load();
    Level().UpdateKeys(-1, false);
    EXPECT_EQ(Stored(keys::kKeys), 2);
    // A key spent in the chest room keeps its lit icon until the next load.
    EXPECT_EQ(Sprite("KeyIcon2"), kKeyHeld);
}

TEST_F(LevelManagerTest, CoinRewardsSplitIntoPacketsOfTen) {
    struct Case {
        int32_t reward;
        std::vector<int32_t> icons;
    };
    // Full packets of 10 come first and the remainder last, so 35 gives three tens and a 5. An
    // exact 10 is not followed by an empty packet. Rewards of 0 and -5 launch nothing, yet their
    // labels still read "+0" and "+-5".
    const Case cases[] = {
        {9, {9}}, {10, {10}}, {35, {10, 10, 10, 5}}, {47, {10, 10, 10, 10, 7}}, {0, {}}, {-5, {}},
    };
    for (const Case& c : cases) {
        // The previous case's reward is still stored, and the checks below assume a balance that
        // starts at 0. It must be cleared before Load, which fills the label.
        Store(keys::kCoins, 0);
        Load();
        Level().UpdateCoins(c.reward, true);
        EXPECT_EQ(FlyingValues(t_.World()), c.icons) << c.reward;
        EXPECT_EQ(Level().FlyingCoinCount(), c.icons.size()) << c.reward;
        EXPECT_EQ(Text("WonCoinsText"), "+" + std::to_string(c.reward)) << c.reward;
        // Stored at once, shown as the coins land; the blocker is up only while one flies.
        EXPECT_EQ(Stored(keys::kCoins), c.reward > 0 ? c.reward : 0) << c.reward;
        EXPECT_EQ(Text("CoinsText"), "0") << c.reward;
        EXPECT_EQ(Showing("Blocker"), !c.icons.empty()) << c.reward;
        t_.Simulate(kLandingSeconds);
        EXPECT_EQ(Stored(keys::kCoins), c.reward > 0 ? c.reward : 0) << c.reward;
        EXPECT_EQ(Text("CoinsText"), std::to_string(Stored(keys::kCoins))) << c.reward;
        EXPECT_EQ(Level().FlyingCoinCount(), 0u) << c.reward;
        EXPECT_FALSE(Showing("Blocker")) << c.reward;
    }
}

TEST_F(LevelManagerTest, BigRewardsShareThemselvesOutAmongABoundedNumberOfIcons) {
    // From 500 up to the largest 32-bit value, the number of icons stays the same and only the
    // value of each one grows.
    for (const int32_t reward : {500, 501, 1507, 180180, 2147483647}) {
        SCOPED_TRACE(reward);
        Store(keys::kCoins, 0);
        Load();
        Level().UpdateCoins(reward, true);
        const std::vector<int32_t> icons = FlyingValues(t_.World());
        ASSERT_EQ(icons.size(), std::size_t{flow::LevelManager::kMaxCoinIcons});
        // Summed in 64 bits so that shares which are too large show up as a wrong total instead of
        // overflowing.
        int64_t sum = 0;
        for (const int32_t value : icons) {
            sum += value;
            // Each value may exceed the last icon's share by one coin at most, so a remainder
            // cannot pile up on an earlier icon.
            EXPECT_LE(value - icons.back(), 1) << "shared out evenly";
        }
        EXPECT_EQ(sum, reward);
        EXPECT_EQ(Stored(keys::kCoins), reward);
        t_.Simulate(kLandingSeconds);
        EXPECT_EQ(Level().FlyingCoinCount(), 0u);
        EXPECT_EQ(Text("CoinsText"), std::to_string(reward));
    }
}

TEST_F(LevelManagerTest, ARewardNearTheLargestBalanceStopsThereAndStillLandsOnScreen) {
    Store(keys::kCoins, 2147483600);
    Load();
    // Only 47 more coins fit below the limit. The store stops there, the label still announces the
    // full 168, and the shown balance must end at the limit as well when the icons land.
    Level().UpdateCoins(168, true);
    EXPECT_EQ(Stored(keys::kCoins), 2147483647);
    EXPECT_EQ(Text("WonCoinsText"), "+168");
    t_.Simulate(kLandingSeconds);
    EXPECT_EQ(Text("CoinsText"), "2147483647");
}

TEST_F(LevelManagerTest, CoinLabelsRiseStepByStepAsTheCoinsLand) {
    Load();
    Level().UpdateCoins(35, true);
    EXPECT_EQ(Stored(keys::kCoins), 35);
    // Begins with the 0 on screen before any landing, and grows only when the label changes.
    std::vector<int32_t> balances{0};
    for (int frame = 0; frame < 60 * 4; ++frame) {
        Frame();
        // The reward was stored when it was given, so a landing icon may change the labels but
        // must not pay a second time.
        EXPECT_EQ(Stored(keys::kCoins), 35);
        const int32_t shown = std::stoi(Text("CoinsText"));
        EXPECT_EQ(Text("CoinsTextShop"), Text("CoinsText"));
        if (shown != balances.back()) {
            balances.push_back(shown);
        }
    }
    // Each step is one icon's value; icons may land together, so only the sum is fixed.
    ASSERT_GE(balances.size(), 3u);
    EXPECT_EQ(balances.back(), 35);
    for (std::size_t i = 1; i < balances.size(); ++i) {
        const int32_t step = balances[i] - balances[i - 1];
        // Icons of 10 alone give steps of 10, 20 or 30; a step that includes the icon of 5 ends in
        // 5.
        EXPECT_TRUE(step % 10 == 0 || step % 10 == 5) << step;
    }
}

TEST_F(LevelManagerTest, BlockerStaysUpUntilTheLastIconOfOverlappingRewardsHasLanded) {
    Load();
    Level().UpdateCoins(10, true);
    t_.Simulate(0.3f);
    // A chest of 25 opened while the first reward still flies.
    ASSERT_EQ(Level().FlyingCoinCount(), 1u);
    Level().UpdateCoins(25, true);
    bool firstRewardLandedWhileSecondFlew = false;
    // The frame limit ends the loop even if an icon never lands; the count check after it then
    // fails instead of the test hanging.
    for (int frame = 0; frame < 60 * 4 && Level().FlyingCoinCount() > 0; ++frame) {
        EXPECT_TRUE(Showing("Blocker")) << "frame " << frame;
        Frame();
        // Ten coins shown with icons still flying is the moment at which the blocker could drop
        // too early. The check at the top of the next pass covers it.
        if (Level().GetCoinsShown() >= 10 && Level().FlyingCoinCount() > 0) {
            firstRewardLandedWhileSecondFlew = true;
        }
    }
    EXPECT_TRUE(firstRewardLandedWhileSecondFlew);
    EXPECT_EQ(Level().FlyingCoinCount(), 0u);
    EXPECT_EQ(Stored(keys::kCoins), 35);
    EXPECT_FALSE(Showing("Blocker"));
}

TEST_F(LevelManagerTest, CoinArrivalsPulseOnTheFirstAndEveryFourthWhileVibrationIsExactlyOne) {
    struct Case {
        int32_t vibration;
        int32_t reward;
        int pulses;
    };
    // The icon count sets the number of arrivals: 40 makes four and stops short of the second
    // pulse, while 47 makes five and reaches it.
    const Case cases[] = {
        {1, 47, 2},              // arrivals 1 and 5
        {1, 40, 1}, {1, 90, 3},  // 1, 5, 9
        {0, 47, 0}, {2, 47, 0},  // on for the gate, but not exactly 1
    };
    for (const Case& c : cases) {
        Store(keys::kVibration, c.vibration);
        Load();
        // The haptics counter is not reset between cases, so each case is measured as a
        // difference.
        const int before = t_.Haptics().ShortCount();
        Level().UpdateCoins(c.reward, true);
        t_.Simulate(kLandingSeconds);
        EXPECT_EQ(t_.Haptics().ShortCount() - before, c.pulses) << c.vibration << " / " << c.reward;
    }
}

TEST_F(LevelManagerTest, TheArrivalCountRunsOnAcrossRewards) {
    Store(keys::kVibration, 1);
    Load();
    // Three icons of 10 are arrivals 1 to 3, of which only the first pulses.
    Level().UpdateCoins(30, true);
    t_.Simulate(kLandingSeconds);
    EXPECT_EQ(t_.Haptics().ShortCount(), 1);
    // Arrivals 4 and 5 of the scene: the fifth pulses.
    Level().UpdateCoins(20, true);
    t_.Simulate(kLandingSeconds);
    EXPECT_EQ(t_.Haptics().ShortCount(), 2);
}

TEST_F(LevelManagerTest, OneFlyingKeyCarriesTheWholeAmountAndLandsCapped) {
    Store(keys::kKeys, 1);
    Load();
    // 1 + 3 would be 4, so the store is capped at 3 right away, while the shown count waits at 1
    // until the key lands.
    Level().UpdateKeys(3, true);
    EXPECT_EQ(Stored(keys::kKeys), 3) << "stored when won";
    EXPECT_EQ(Level().GetKeysShown(), 1);
    EXPECT_EQ(Sprite("KeyIcon1"), kKeySlot) << "lit when it lands";
    // A flying key does not raise the blocker, unlike flying coins.
    EXPECT_FALSE(Showing("Blocker"));
    t_.Simulate(kLandingSeconds);
    EXPECT_EQ(Stored(keys::kKeys), 3);
    EXPECT_EQ(Level().GetKeysShown(), 3);
    EXPECT_EQ(Sprite("KeyIcon2"), kKeyHeld);
}

TEST_F(LevelManagerTest, PurchasesNeedThePriceInCoins) {
    struct Case {
        const char* name;
        // A pointer to the purchase method lets one table drive all three upgrades.
        void (flow::LevelManager::*buy)();
        std::string_view key;
        int32_t level;
        int32_t coins;
        bool bought;
    };
    // The price is 10 per level already owned plus 50: level 1 costs 60 and level 20 costs 250, so
    // 249 is one coin short and 300 leaves 50. An upgrade at its maximum is refused however many
    // coins there are.
    const Case cases[] = {
        {"power with 50", &flow::LevelManager::UpPower, keys::kPower, 0, 50, true},
        {"power with 49", &flow::LevelManager::UpPower, keys::kPower, 0, 49, false},
        {"score with 60 at 1", &flow::LevelManager::UpScore, keys::kScore, 1, 60, true},
        {"score with 59 at 1", &flow::LevelManager::UpScore, keys::kScore, 1, 59, false},
        {"ingredients with 300 at 20", &flow::LevelManager::UpIngredients, keys::kIngredients, 20,
         300, true},
        {"ingredients with 249 at 20", &flow::LevelManager::UpIngredients, keys::kIngredients, 20,
         249, false},
        {"ingredients at 99", &flow::LevelManager::UpIngredients, keys::kIngredients, 99, 5000,
         true},
        {"ingredients at its maximum", &flow::LevelManager::UpIngredients, keys::kIngredients,
         flow::LevelManager::kMaxIngredients, 5000, false},
        {"power at the largest value", &flow::LevelManager::UpPower, keys::kPower, 2147483647,
         2147483647, false},
    };
    for (const Case& c : cases) {
        // All three upgrades are cleared first, because an earlier case may have left another one
        // raised.
        Store(keys::kPower, 0);
        Store(keys::kScore, 0);
        Store(keys::kIngredients, 0);
        Store(c.key, c.level);
        Store(keys::kCoins, c.coins);
        Store(keys::kVibration, 1);
        Load();
        const int pulses = t_.Haptics().ShortCount();
        (Level().*c.buy)();
        // Computed in 64 bits, since at level 2147483647 the price is 21474836520, far beyond 32
        // bits.
        const int64_t price = int64_t{10} * c.level + 50;
        EXPECT_EQ(Stored(c.key), c.bought ? c.level + 1 : c.level) << c.name;
        EXPECT_EQ(Stored(keys::kCoins), c.bought ? c.coins - price : c.coins) << c.name;
        EXPECT_EQ(Text("CoinsText"), std::to_string(Stored(keys::kCoins))) << c.name;
        EXPECT_EQ(t_.Haptics().ShortCount() - pulses, c.bought ? 1 : 0) << c.name;
    }
}

TEST_F(LevelManagerTest, APurchaseRefreshesItsOwnButtonOnly) {
    Store(keys::kCoins, 50);
    Load();
    Level().UpPower();
    EXPECT_EQ(Text("PowerMultiplier"), "x1.1");
    // The first level cost all 50 coins, and the next one costs 10 more. The other two upgrades
    // are still at level 0 and keep their price of 50.
    EXPECT_EQ(Text("PowerPrice"), "60");
    EXPECT_EQ(Text("ScorePrice"), "50");
    EXPECT_EQ(Text("IngredientsPrice"), "50");
    EXPECT_EQ(Stored(keys::kCoins), 0);
}

TEST_F(LevelManagerTest, APurchaseWithVibrationOffGivesNoPulse) {
    Store(keys::kCoins, 50);
    Load();
    // Switched off in the store after the load; the purchase must still go through and only the
    // pulse is left out.
    Store(keys::kVibration, 0);
    Level().UpScore();
    EXPECT_EQ(Stored(keys::kScore), 1);
    EXPECT_EQ(t_.Haptics().ShortCount(), 0);
}

TEST_F(LevelManagerTest, BumpedCountersShrinkBackToExactlyOne) {
    Load();
    platform::Transform& icon = Named("CoinIcon").GetTransform();
    icon.SetLocalScale({1.44f, 1.44f, 1.44f});
    t_.Simulate(0.4f);
    EXPECT_GT(icon.LocalScale().x, 1.0f);
    t_.Simulate(0.1f);
    // Exact equality means that the last shrinking step has to stop at one rather than pass it.
    // The further second below shows that the icon does not go on shrinking.
    EXPECT_EQ(icon.LocalScale(), platform::Vec3::One());
    t_.Simulate(1.0f);
    EXPECT_EQ(icon.LocalScale(), platform::Vec3::One());

    platform::Transform& keys = Named("KeyCounter").GetTransform();
    keys.SetLocalScale({1.2f, 1.2f, 1.2f});
    t_.Simulate(0.25f);
    EXPECT_EQ(keys.LocalScale(), platform::Vec3::One());
}

}  // namespace
}  // namespace flow_test
