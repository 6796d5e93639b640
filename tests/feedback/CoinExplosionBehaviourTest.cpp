/*
 * Follows coin icons from their launch through a burst and a homing flight to the counter they
 * land on. `Launch` creates a coin, sets its two speeds and hands it the level, a value and the
 * counter; the frames after that move it and finally destroy it. What a landing did is read from
 * the counter, by its sound count and its scale, since the coin itself is gone by then. The
 * preference store is read as well, to show that the flight leaves it untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "feedback/CoinExplosionBehaviour.h"
#include "flow/LevelManager.h"
#include "flow/ProgressKeys.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/SoundEmitter.h"
#include "platform/World.h"
#include "support/TestEngine.h"

namespace {

using feedback::CoinExplosionBehaviour;
using platform::Vec3;

TEST(CoinExplosionBehaviour, AlmostEqualIsAPerAxisBoxWithItsBoundsIncluded) {
    struct Case {
        Vec3 a;
        Vec3 b;
        bool equal;
    };
    // The tolerance is 10 on each axis: exactly 10 passes, 10.01 on a single axis fails. The last
    // case shows that only differences count, not how large the coordinates are.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, true},
        {{0, 0, 0}, {9, 9, 0}, true},  // 12.7 away, yet inside the box
        {{0, 0, 0}, {10, -10, 10}, true},
        {{0, 0, 0}, {10.01f, 0, 0}, false},
        {{0, 0, 0}, {0, -10.5f, 0}, false},
        {{0, 0, 0}, {0, 0, 11}, false},
        {{100, 200, 0}, {95, 205, 0}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CoinExplosionBehaviour::AlmostEqual(c.a, c.b, 10.0f), c.equal)
            << c.b.x << " " << c.b.y << " " << c.b.z;
    }
}

// A level manager with no display, a counter to fly to and a spot coins start from.
class CoinFlight : public ::testing::Test {
protected:
    static constexpr Vec3 kStart{0.0f, 0.0f, 0.0f};
    // This is 500 units from the start (300 and 400 are the legs of a right triangle), which makes
    // flight times easy to work out.
    static constexpr Vec3 kCounter{300.0f, -400.0f, 0.0f};

    void SetUp() override {
        t.LoadFixture([this](platform::World& w) {
            level = &w.CreateObject("Level").AddComponent<flow::LevelManager>();
            counter = &w.CreateObject("Counter");
            counter->GetTransform().SetPosition(kCounter);
            landing = &counter->AddComponent<platform::SoundEmitter>();
            // Without this the emitter could play at creation, and the play count would no longer
            // equal the number of landings.
            landing->playOnCreate = false;
        });
    }

    // `speed1` drives the burst and `speed2` the homing. The reference returned is good only while
    // the coin exists, so tests that wait for a landing keep a handle instead.
    CoinExplosionBehaviour& Launch(int32_t value, float speed1 = 800.0f, float speed2 = 400.0f) {
        platform::SceneObject& icon = t.World().CreateObject("Coin");
        icon.GetTransform().SetPosition(kStart);
        auto& coin = icon.AddComponent<CoinExplosionBehaviour>();
        coin.speed1 = speed1;
        coin.speed2 = speed2;
        coin.InitExplosionCoin(*level, value, counter->Handle());
        return coin;
    }
    int32_t Coins() { return t.Store().ReadInt(flow::keys::kCoins); }

    testing_support::TestEngine t;
    flow::LevelManager* level = nullptr;
    platform::SceneObject* counter = nullptr;
    platform::SoundEmitter* landing = nullptr;
};

TEST_F(CoinFlight, BurstsWithinTheSpreadAtARandomSize) {
    // Burst point and size are random, so the bounds are tried on many coins.
    for (int i = 0; i < 50; ++i) {
        CoinExplosionBehaviour& coin = Launch(10);
        const Vec3 burst = coin.FirstTargetRandom();
        EXPECT_LE(std::fabs(burst.x - kStart.x), 120.0f);
        EXPECT_LE(std::fabs(burst.y - kStart.y), 120.0f);
        EXPECT_EQ(burst.z, kStart.z);
        const float s = coin.GetTransform().LocalScale().x;
        EXPECT_GE(s, 0.5f);
        EXPECT_LE(s, 1.0f);
        EXPECT_EQ(coin.GetTransform().LocalScale(), Vec3(s, s, s));
    }
}

TEST_F(CoinFlight, BurstsHomesArrivesOnceAndIsGoneWithoutTouchingTheStore) {
    const platform::ObjectHandle coin = Launch(7).Object().Handle();
    bool burstEnded = false;
    int frames = 0;
    while (coin && frames < 600) {
        // The result is kept once true, because the coin cannot be asked any more after it has
        // landed. The loop condition checks the handle before each use.
        burstEnded =
            burstEnded || coin->GetComponent<CoinExplosionBehaviour>()->FirstTargetReached();
        t.Frames(1);
        ++frames;
    }
    EXPECT_TRUE(burstEnded);
    EXPECT_FALSE(coin);
    // About 0.2 s of burst and 500 units of homing at 400 per second.
    EXPECT_GT(frames, 60);
    // The homing takes 1.25 s and the burst about 0.2 s, roughly 87 frames; the bounds leave room
    // for the random burst point.
    EXPECT_LT(frames, 120);
    // Another second shows that the landing is not repeated.
    t.Frames(60);
    EXPECT_EQ(landing->PlayCount(), 1u);
    // The reward was stored when it was won; the icon only carries it to the counter on screen.
    EXPECT_EQ(Coins(), 0);
}

TEST_F(CoinFlight, FollowsAMovingCounterAndHasNoTimeLimit) {
    // At 50 per second the 500 units take about 10 s, so the coin is still in flight after 3 s,
    // when the counter moves.
    const platform::ObjectHandle coin = Launch(10, 800.0f, 50.0f).Object().Handle();
    t.Simulate(3.0f);
    ASSERT_TRUE(coin);
    counter->GetTransform().SetPosition({-50.0f, 60.0f, 0.0f});
    // The new spot is roughly 220 units away, under 5 s of flight, so a coin that follows the
    // counter lands well within this time.
    t.Simulate(12.0f);
    EXPECT_FALSE(coin);
    EXPECT_EQ(landing->PlayCount(), 1u);
}

TEST_F(CoinFlight, CoinsLandingTogetherBumpTheCounterWhileItIsAtMostOneAndAHalf) {
    // Instant speeds: every coin reaches its burst point in the first frame and the counter
    // in the second, all in the same frame.
    for (int i = 0; i < 5; ++i) {
        Launch(10, 1e7f, 1e7f);
    }
    t.Frames(2);
    EXPECT_EQ(landing->PlayCount(), 5u);
    // Each bump multiplies the scale by 1.2: 1, 1.2, 1.44, 1.728. The third is allowed because
    // 1.44 is not above 1.5; the fourth and fifth coins find 1.728 and leave it, though their
    // sounds still play.
    EXPECT_NEAR(counter->GetTransform().LocalScale().x, 1.728f, 1e-4f);
    EXPECT_NEAR(counter->GetTransform().LocalScale().y, 1.728f, 1e-4f);
}

TEST_F(CoinFlight, EveryCoinLandingPlaysTheCountersSound) {
    for (int i = 0; i < 3; ++i) {
        Launch(10, 1e7f, 1e7f);
    }
    // The first frame only completes the burst, even at these speeds; homing begins on the next
    // one.
    t.Frames(1);
    EXPECT_EQ(landing->PlayCount(), 0u) << "still on their way";
    t.Frames(1);
    EXPECT_EQ(landing->PlayCount(), 3u);
}

TEST_F(CoinFlight, ABurstPointInsideTheBoxEndsTheBurstOnTheFirstFrame) {
    // With both speeds zero nothing moves, so only the start position is tested.
    for (int i = 0; i < 200; ++i) {
        CoinExplosionBehaviour& coin = Launch(1, 0.0f, 0.0f);
        const Vec3 burst = coin.FirstTargetRandom();
        const bool inside = std::fabs(burst.x) <= 10.0f && std::fabs(burst.y) <= 10.0f;
        t.Frames(1);
        EXPECT_EQ(coin.FirstTargetReached(), inside);
        // A coin that cannot move never lands, so it has to be removed here.
        t.World().Destroy(coin.Object());
    }
}

}  // namespace
