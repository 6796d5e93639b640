#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameInPlay.h"
#include "flow/RoadPart.h"
#include "platform/Rigidbody.h"
#include "platform/TouchScreen.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace app_test {
namespace {

using stacking::InputManager;

constexpr float kScreenWidth = 1080.0f;
constexpr float kFingerY = 1300.0f;

class WholeLevelTest : public GameInPlayTest {
protected:
    // Where a finger steers the car to `x` on the road (the screen's edges steer to
    // -offsetTurn and +offsetTurn).
    float ScreenXFor(float x) { return (x / (2.0f * Car().offsetTurn) + 0.5f) * kScreenWidth; }

    // The lane the player heads for: the first part ahead that carries something, towards
    // its pick-up or away from its obstacle; the middle when the road ahead is empty.
    float SteeringTarget() {
        const float carZ = Car().GetTransform().Position().z;
        for (const auto& part : Level().road.roadParts) {
            if (!part || part->GetTransform().Position().z < carZ + 2.0f) {
                continue;
            }
            const platform::Transform& t = part->GetTransform();
            for (std::size_t i = 0; i < t.ChildCount(); ++i) {
                const platform::SceneObject& carried = t.Child(i).Object();
                const float x = carried.GetTransform().Position().x;
                if (carried.CompareTag("ObjectTrigger") || carried.CompareTag("KeyObject")) {
                    return x;
                }
                if (carried.CompareTag("BadObject")) {
                    return x > 0.0f ? -Car().offsetTurn : Car().offsetTurn;
                }
            }
        }
        return 0.0f;
    }

    // Holds a finger through the ride, moving it to steer; lifts it at the boost line.
    void SteerThroughTheRide() {
        platform::TouchScreen& touch = runner_.Engine().GetTouch();
        touch.Down(7, kScreenWidth * 0.5f, kFingerY);
        for (int frame = 0;
             frame < 60 * 90 && Input().CurrentPhaseType() == InputManager::PhaseType::PickUp;
             ++frame) {
            touch.Move(7, ScreenXFor(SteeringTarget()), kFingerY);
            Frames(1);
            maxSideways_ = std::max(maxSideways_, std::fabs(Car().GetTransform().Position().x));
        }
        touch.Up(7);
    }

    // Taps as fast as a finger can while the boost runs; returns the taps.
    int SpamTheBoost() {
        int taps = 0;
        while (Car().IsSpeedUp() && taps < 600) {
            Run("tap 540 1300");
            ++taps;
        }
        return taps;
    }

    float maxSideways_ = 0.0f;
};

TEST_F(WholeLevelTest, ALevelPlaysFromTheStartButtonToTheWinPanelAndPaysItsCoins) {
    StartPlay();
    EXPECT_STATE("\"title\":false");
    EXPECT_STATE("\"car\":{\"isMove\":false,\"speedUp\":false");
    EXPECT_EQ(TapThroughTheStacking(), 11);
    ASSERT_TRUE(FramesUntil(
        [this] { return Input().CurrentPhaseType() == InputManager::PhaseType::PickUp; }, 600));
    EXPECT_STATE("\"phase\":\"PickUp\"");
    EXPECT_STATE("\"hints\":{\"stack\":false,\"move\":true,\"spam\":false}");
    EXPECT_NOT_STATE("\"road\":[]");

    SteerThroughTheRide();
    EXPECT_GT(maxSideways_, 1.0f) << "the held finger steered";
    ASSERT_EQ(Input().CurrentPhaseType(), InputManager::PhaseType::Boost);
    EXPECT_STATE("\"speedUp\":true");
    EXPECT_STATE("\"move\":false,\"spam\":true");
    // The road is complete: ten parts, then the finish road, which the car is on now.
    EXPECT_EQ(Level().road.CurrentIdSpawnRoad(), 11);
    EXPECT_TRUE(Level().road.lastRoadPart == Level().road.finishRoad);
    EXPECT_STATE("\"road\":[{\"z\":180,");

    const int taps = SpamTheBoost();
    EXPECT_GT(taps, 20);
    EXPECT_STATE("\"spam\":false");
    EXPECT_TRUE(Car().IsFinishSpeedUp());
    EXPECT_STATE("\"isLaunch\":true");
    EXPECT_NOT_STATE("\"launched\":[]");
    EXPECT_STATE("\"result\":null");

    ASSERT_TRUE(FramesUntil([this] { return Car().HasResult(); }, 60 * 20));
    const int coins = Car().CountSlices();
    const std::string text = Car().textMultiplerTotal->text;
    // The default burger spreads over the strip: the farthest slice has passed zones.
    EXPECT_NE(text, "Multiplier : 1");
    EXPECT_EQ(text.rfind("Multiplier : ", 0), 0u) << text;
    EXPECT_GT(coins, 0);
    EXPECT_STATE("\"result\":{\"multiplierText\":\"" + text +
                 "\",\"coins\":" + std::to_string(coins) + "}");
    // The winner's zone group flashes, then the win panel.
    EXPECT_TRUE(Car().IsFlashingMultiplierZone());
    EXPECT_STATE("\"win\":false");
    ASSERT_TRUE(FramesUntil([this] { return !Game().inGame; }, 120));
    EXPECT_STATE("\"win\":true");
    EXPECT_STATE("\"Level\":1");
    EXPECT_STATE("\"WonCoinsText\":\"+" + std::to_string(coins) + "\"");
    // Stored with the level it pays for; the counter rises as the coins land.
    EXPECT_STATE("\"Coins\":" + std::to_string(coins) + ",");
    EXPECT_STATE("\"CoinsText\":\"0\"");
    EXPECT_NOT_STATE("\"flying\":{\"coins\":0");
    EXPECT_TRUE(Camera().particleEmoji->ActiveSelf()) << "the celebration";

    Run("seconds 5");
    EXPECT_STATE("\"flying\":{\"coins\":0,");
    EXPECT_STATE("\"Coins\":" + std::to_string(coins) + ",");
    EXPECT_STATE("\"CoinsText\":\"" + std::to_string(coins) + "\"");
    EXPECT_STATE("\"blocker\":false");
    // And the next level plays from its start at once.
    Run("press LoadNextLevel\nframes 2");
    EXPECT_STATE("\"inGame\":true");
    EXPECT_STATE("\"LevelText\":\"Level 1\"");
}

TEST_F(WholeLevelTest, ALevelWhoseSlicesAllFallOffTheFinishStillEnds) {
    StartPlay();
    StackEveryWave();
    ASSERT_TRUE(FramesUntil([this] { return Car().IsFinishSpeedUp(); }, 60 * 80));
    // Every launched slice drops far below the car, as if thrown off the strip.
    for (const auto& slice : Stack().allSlices) {
        slice->rigid->SetKinematic(true);
        platform::Transform& t = slice->GetTransform();
        t.SetPosition(t.Position() - platform::Vec3{0.0f, 30.0f, 0.0f});
    }
    ASSERT_TRUE(FramesUntil([this] { return Car().HasResult(); }, 60 * 5));
    EXPECT_TRUE(Stack().allSlices.empty());
    EXPECT_STATE("\"result\":{\"multiplierText\":\"\",\"coins\":0}");
    EXPECT_FALSE(Game().inGame);
    EXPECT_STATE("\"win\":true");
    EXPECT_STATE("\"Level\":1");
}

TEST_F(WholeLevelTest, TheRoadIsChosenAtTheStartAndBuiltAheadOfTheCarFromThen) {
    Run("frames 30");
    EXPECT_TRUE(Level().road.ObjectsByRoad().empty());
    EXPECT_STATE("\"road\":[]") << "nothing is built on the title screen";
    Run("press StartGame");
    const std::vector<int>& chosen = Level().road.ObjectsByRoad();
    ASSERT_EQ(chosen.size(), 10u);
    EXPECT_EQ(std::count(chosen.begin(), chosen.end(), 1), 5);
    // One part a frame, until the far end is 100 units ahead of the car.
    Frames(10);
    ASSERT_EQ(Level().road.roadParts.size(), 5u);
    EXPECT_STATE("\"road\":[{\"z\":20,");
    for (std::size_t i = 0; i < 5; ++i) {
        const auto& part = Level().road.roadParts[i];
        EXPECT_FLOAT_EQ(part->GetTransform().Position().z, 20.0f * static_cast<float>(i + 1));
        const platform::Transform& t = part->GetTransform();
        int carried = 0;
        for (std::size_t c = 0; c < t.ChildCount(); ++c) {
            const platform::SceneObject& o = t.Child(c).Object();
            carried += o.CompareTag("ObjectTrigger") || o.CompareTag("KeyObject") ||
                       o.CompareTag("BadObject");
        }
        EXPECT_EQ(carried, chosen[i]) << "part " << i + 1;
    }
}

// The counters bumped by arriving rewards shrink back in the level manager's tick, which in
// play also builds the road.
TEST_F(WholeLevelTest, ABumpedCounterIsBackAtExactlyOneWhileTheRoadIsBuilt) {
    StartPlay();
    Frames(10);
    ASSERT_FALSE(Level().road.roadParts.empty());
    platform::Transform& icon = Level().destinationCoinExplosion->GetTransform();
    icon.SetLocalScale({1.44f, 1.44f, 1.44f});
    Frames(26);
    EXPECT_NEAR(icon.LocalScale().x, 1.44f - 26.0f / 60.0f, 1e-4f);
    Frames(1);
    EXPECT_EQ(icon.LocalScale(), platform::Vec3::One()) << "after 0.45 s";
    Frames(60);
    EXPECT_EQ(icon.LocalScale(), platform::Vec3::One());
}

}  // namespace
}  // namespace app_test
