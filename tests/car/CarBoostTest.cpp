#include <gtest/gtest.h>

#include "car/CarScene.h"

using car_testing::CarScene;
using platform::Quat;
using platform::Vec3;
using testing_support::TestEngine;

namespace {

// A car already in the ride, 1 unit before the boost line, the finish far away.
struct BoostScene : CarScene {
    void Start(TestEngine& t, float carX = 0.0f) {
        Options o;
        o.destinationZ = 1.0f;
        o.finishZ = 500.0f;
        Load(t, o);
        car->GetTransform().SetPosition({carX, kCarY, 0.0f});
        car->InitPickUp();
    }
    // Runs until the boost line has been crossed.
    void ReachBoost(TestEngine& t) {
        for (int i = 0; i < 60 && !car->IsSpeedUp(); ++i) {
            t.Frames(1);
        }
        ASSERT_TRUE(car->IsSpeedUp());
    }
    int DashPlayed(std::size_t group) const { return static_cast<int>(dash[group]->PlayCount()); }
};

}  // namespace

TEST(CarBoost, CrossingTheBoostLineSwitchesTapsToTheGauge) {
    TestEngine t;
    BoostScene s;
    s.Start(t);
    s.slices[3]->GetTransform().SetLocalRotation(Quat::Euler(0.0f, 0.0f, 10.0f));
    const int pulses = t.Haptics().ShortCount();
    t.Frames(1);
    EXPECT_FALSE(s.car->IsSpeedUp());
    s.ReachBoost(t);

    EXPECT_EQ(s.input->CurrentPhaseType(), stacking::InputManager::PhaseType::Boost);
    EXPECT_FALSE(s.car->IsMove());
    EXPECT_FALSE(s.runningGirl->ActiveSelf());
    EXPECT_TRUE(s.gaugePanel->ActiveSelf());
    EXPECT_FALSE(s.tutoMove->Object().ActiveSelf());
    EXPECT_TRUE(s.tutoSpam->Object().ActiveSelf());
    EXPECT_TRUE(s.boost->IsPlaying());
    EXPECT_EQ(t.Haptics().ShortCount(), pulses + 1);
    EXPECT_EQ(s.slices[3]->GetTransform().LocalRotation(), Quat::Identity());
    // The finish station rides with the car, 10 units back along the finish road's right axis.
    platform::Transform& station = s.finishStation->GetTransform();
    EXPECT_EQ(station.Parent(), &s.car->GetTransform());
    EXPECT_EQ(s.cam->GetTransform().Parent(), &station);
    // Nothing re-enters the boost start.
    t.Frames(5);
    EXPECT_EQ(t.Haptics().ShortCount(), pulses + 1);
}

TEST(CarBoost, TapsBeforeTheBoostDoNothing) {
    TestEngine t;
    BoostScene s;
    s.Start(t);
    s.car->GoBoost();
    EXPECT_EQ(s.gauge->FillAmount(), 0.0f);
    EXPECT_EQ(s.car->CurrentTotalFill(), 0.0f);
}

TEST(CarBoost, EachTapPlaysTheDashGroupOfTheGaugeQuarter) {
    struct Case {
        float fillAfterTap;
        std::size_t group;
    };
    // A fill exactly on a quarter selects the group above it.
    const Case cases[] = {{0.1f, 0}, {0.2f, 0}, {0.25f, 1}, {0.45f, 1},
                          {0.5f, 2}, {0.7f, 2}, {0.75f, 3}, {1.0f, 3}};
    for (const Case& c : cases) {
        TestEngine t;
        BoostScene s;
        s.Start(t);
        s.ReachBoost(t);
        s.gauge->SetFillAmount(c.fillAfterTap - s.car->speedFillUp);
        s.car->GoBoost();
        ASSERT_EQ(s.gauge->FillAmount(), c.fillAfterTap);
        for (std::size_t g = 0; g < 4; ++g) {
            EXPECT_EQ(s.DashPlayed(g), g == c.group ? 1 : 0) << c.fillAfterTap << " group " << g;
        }
    }
}

TEST(CarBoost, GaugeStaysWithinZeroAndOne) {
    TestEngine t;
    BoostScene s;
    s.Start(t);
    s.ReachBoost(t);
    for (int i = 0; i < 30; ++i) {
        s.car->GoBoost();
    }
    EXPECT_EQ(s.gauge->FillAmount(), 1.0f);
    EXPECT_EQ(s.DashPlayed(3), 23);  // from the eighth tap on (0.8)
    t.Simulate(1.0f);
    EXPECT_EQ(s.gauge->FillAmount(), 0.0f);
}

TEST(CarBoost, TapHintGoesOnTheSixthTap) {
    TestEngine t;
    BoostScene s;
    s.Start(t);
    s.ReachBoost(t);
    for (int tap = 1; tap <= 5; ++tap) {
        s.car->GoBoost();
        t.Frames(1);
        EXPECT_TRUE(s.tutoSpam->Object().ActiveSelf()) << "tap " << tap;
    }
    s.car->GoBoost();
    EXPECT_FALSE(s.tutoSpam->Object().ActiveSelf());
    // Hidden for good: later taps leave it alone.
    s.tutoSpam->Object().SetActive(true);
    s.car->GoBoost();
    EXPECT_FALSE(s.tutoSpam->Object().ActiveSelf());
}

TEST(CarBoost, SpeedGrowsWithTheGaugeAndTheCarCentres) {
    TestEngine t;
    BoostScene s;
    s.Start(t, 1.0f);
    s.slices[2]->GetTransform().SetLocalPosition({0.3f, 0.75f, -0.2f});
    s.carBody->GetTransform().SetRotation(Quat::Euler(0.0f, 0.0f, 7.0f));
    s.ReachBoost(t);
    // Empty gauge: 15 units per second.
    float z = s.car->GetTransform().Position().z;
    t.Frames(1);
    EXPECT_NEAR(s.car->GetTransform().Position().z - z, 15.0f / 60.0f, 1e-4f);
    // A full gauge read at the start of the frame doubles it.
    s.gauge->SetFillAmount(1.0f);
    z = s.car->GetTransform().Position().z;
    t.Frames(1);
    EXPECT_NEAR(s.car->GetTransform().Position().z - z, 30.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(s.gauge->FillAmount(), 1.0f - 2.0f / 60.0f, 1e-6f);

    // Centring at 2 units per second and levelling at 70 degrees per second.
    // Eighteen boost frames so far: the one at the line, the two above and these.
    t.Frames(15);
    EXPECT_NEAR(s.car->GetTransform().Position().x, 1.0f - 18.0f * 2.0f / 60.0f, 1e-4f);
    t.Simulate(1.0f);
    EXPECT_EQ(s.car->GetTransform().Position().x, 0.0f);
    EXPECT_EQ(s.carBody->GetTransform().LocalRotation(), Quat::Identity());
    const Vec3 local = s.slices[2]->GetTransform().LocalPosition();
    EXPECT_EQ(local.x, 0.0f);
    EXPECT_EQ(local.z, 0.0f);
    EXPECT_NEAR(local.y, 0.75f, 1e-5f);  // the ride's slide went through world space
}
