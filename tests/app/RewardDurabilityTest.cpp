// A player who closes the game while a reward's icons are still flying keeps the reward: at
// every tenth frame of each kind of flight the app is closed and launched again, and the store
// it finds holds the cost and what it paid for together.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "app/GameScenes.h"
#include "app/HeadlessRunner.h"
#include "app/sim/SimSession.h"
#include "feedback/KeyExplosionBehaviour.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/ProgressKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "support/TestEngine.h"

namespace {

namespace keys = flow::keys;

constexpr platform::Date kToday{2026, 12, 23};
// Longer than any flight, so the last relaunches come after the icons have landed.
constexpr int kFlightFrames = 60 * 4;

// One install of the game, headless: a store in its own folder, launched on kToday.
class Install {
public:
    explicit Install(const std::function<void(platform::PreferenceStore&)>& before) {
        {
            platform::PreferenceStore store = platform::PreferenceStore::Open(Path());
            before(store);
        }
        runner_ = std::make_unique<app::HeadlessRunner>(
            app::HeadlessRunner::Options{Path(), 1, kToday}, app::RegisterGameScenes);
        session_ = std::make_unique<app::SimSession>(*runner_, out_, err_);
    }

    void Run(std::string_view lines) {
        std::istringstream in{std::string(lines)};
        ASSERT_TRUE(session_->RunAll(in)) << err_.str();
    }
    app::HeadlessRunner& Runner() { return *runner_; }
    flow::GameManager& Game() {
        return *runner_->Engine().GetWorld().FindInstance<flow::GameManager>();
    }
    flow::LevelManager& Level() {
        return *runner_->Engine().GetWorld().FindInstance<flow::LevelManager>();
    }
    bool Flying() {
        return Level().FlyingCoinCount() > 0 ||
               runner_->Engine().GetWorld().FindInstance<feedback::KeyExplosionBehaviour>();
    }
    int32_t Stored(std::string_view key) { return runner_->Store().ReadInt(key); }
    std::string StoredText(std::string_view key) { return runner_->Store().ReadText(key); }

private:
    std::string Path() const { return dir_.Path() + "/prefs.txt"; }

    testing_support::TempDir dir_;
    std::ostringstream out_;
    std::ostringstream err_;
    std::unique_ptr<app::HeadlessRunner> runner_;
    std::unique_ptr<app::SimSession> session_;
};

struct Flight {
    const char* name;
    // What the store holds before the first launch.
    std::function<void(platform::PreferenceStore&)> before;
    // From the launch to the frame that pays the reward with flying icons.
    std::function<void(Install&)> pay;
    // Whether the store holds the cost and the reward, both.
    std::function<::testing::AssertionResult(Install&)> paidInFull;
};

::testing::AssertionResult Holds(Install& game, std::string_view key, int32_t expected) {
    const int32_t stored = game.Stored(key);
    if (stored == expected) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << key << " is " << stored << ", not " << expected;
}

::testing::AssertionResult Both(::testing::AssertionResult cost,
                                ::testing::AssertionResult reward) {
    if (!cost) {
        return ::testing::AssertionFailure() << "cost: " << cost.message();
    }
    if (!reward) {
        return ::testing::AssertionFailure() << "reward: " << reward.message();
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult DayTaken(Install& game) {
    if (game.StoredText(keys::kLastDateReward) == "2026-12-23") {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "last reward date " << game.StoredText(keys::kLastDateReward);
}

void Nothing(platform::PreferenceStore&) {}

void OnDayThree(platform::PreferenceStore& store) {
    store.WriteText(keys::kFirstDateReward, "2026-12-21");
    store.WriteText(keys::kLastDateReward, "2026-12-22");
    store.WriteInt(keys::kKeys, 1);
}

void ClaimToday(Install& game) {
    game.Run("frames 3\npress OpenDailyReward\npress OpenDayReward");
}

TEST(RewardDurability, ARelaunchAtAnyFrameOfAFlightFindsCostAndRewardStoredTogether) {
    const Flight flights[] = {
        {"daily coins", Nothing, ClaimToday,
         [](Install& game) { return Both(DayTaken(game), Holds(game, keys::kCoins, 100)); }},
        {"daily keys", OnDayThree, ClaimToday,
         [](Install& game) { return Both(DayTaken(game), Holds(game, keys::kKeys, 3)); }},
        {"chest", [](platform::PreferenceStore& store) { store.WriteInt(keys::kKeys, 3); },
         [](Install& game) {
             game.Run("frames 3\npress StartGame\nframes 2");
             game.Game().SetWin(0);
             game.Run("frames 1\npress BackToMenu\nframes 2\npress Chest4");
         },
         [](Install& game) {
             const int32_t coins = game.Stored(keys::kCoins);
             return Both(Holds(game, keys::kKeys, 2), coins == 25 || coins == 50
                                                          ? ::testing::AssertionSuccess()
                                                          : ::testing::AssertionFailure()
                                                                << "Coins is " << coins);
         }},
        {"win", Nothing,
         [](Install& game) {
             game.Run("frames 3\npress StartGame\nframes 2");
             game.Game().SetWin(168);
             game.Run("frames 1");
         },
         [](Install& game) {
             return Both(Holds(game, keys::kLevel, 1), Holds(game, keys::kCoins, 168));
         }},
    };
    for (const Flight& flight : flights) {
        for (int frame = 0; frame <= kFlightFrames; frame += 10) {
            SCOPED_TRACE(std::string(flight.name) + ", relaunched at frame " +
                         std::to_string(frame) + " of the flight");
            Install game(flight.before);
            flight.pay(game);
            game.Run("frames " + std::to_string(frame));
            // The relaunches span the whole flight, from its first frame to after it.
            if (frame == 0) {
                ASSERT_TRUE(game.Flying());
            } else if (frame == kFlightFrames) {
                ASSERT_FALSE(game.Flying());
            }
            game.Run("relaunch\nframes 3");
            EXPECT_TRUE(flight.paidInFull(game));
            // The counter shows what the store holds; nothing is left flying or owed.
            EXPECT_EQ(game.Level().FlyingCoinCount(), 0u);
            EXPECT_EQ(game.Level().GetCoinsShown(), game.Stored(keys::kCoins));
            EXPECT_EQ(game.Level().GetKeysShown(), game.Stored(keys::kKeys));
        }
    }
}

}  // namespace
