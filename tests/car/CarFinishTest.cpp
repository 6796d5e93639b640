#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "car/CarScene.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

using car_testing::CarScene;
using platform::Vec3;
using testing_support::TestEngine;

namespace {

// A car in the boost, one unit before the finish line (finishPos - 2).
struct FinishScene : CarScene {
    void Start(TestEngine& t, int sliceCount = 5) {
        Options o;
        o.slices = sliceCount;
        o.destinationZ = -1.0f;
        o.finishZ = 3.0f;
        Load(t, o);
    }
    // Runs to the launch, with the gauge set to `fill` before every frame.
    void Launch(TestEngine& t, float fill = 0.0f) {
        for (int i = 0; i < 60 && !car->IsFinishSpeedUp(); ++i) {
            gauge->SetFillAmount(fill);
            t.Frames(1);
        }
        ASSERT_TRUE(car->IsFinishSpeedUp());
    }
    // Holds every slice still at z = 10, 11, 12, ... in list order, with `zones` zones passed.
    void Land(int zones) {
        for (std::size_t i = 0; i < slices.size(); ++i) {
            Place(i, 10.0f + static_cast<float>(i));
            slices[i]->countMultiplier = zones;
        }
    }
    void Place(std::size_t i, float z, float y = 1.0f) {
        slices[i]->rigid->SetKinematic(true);
        slices[i]->GetTransform().SetPosition({0.0f, y, z});
    }
    // Frames until the result, at most `seconds`; false if none came.
    bool WaitResult(TestEngine& t, float seconds = 3.0f) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !car->HasResult(); ++i) {
            t.Frames(1);
        }
        return car->HasResult();
    }
};

}  // namespace

TEST(CarFinish, FinishLineLetsTheBurgerGoAndStartsTheFinishEffects) {
    TestEngine t;
    FinishScene s;
    s.Start(t);
    s.tutoSpam->Object().SetActive(true);
    s.Launch(t);

    EXPECT_FALSE(s.car->IsSpeedUp());
    EXPECT_TRUE(s.car->IsLaunch());
    EXPECT_EQ(s.foodParent->GetTransform().Parent(), nullptr);
    EXPECT_FALSE(s.boost->IsPlaying());
    EXPECT_TRUE(s.wall->IsPlaying());
    EXPECT_TRUE(s.carBody->IsKinematic());
    EXPECT_FALSE(s.tutoSpam->Object().ActiveSelf());
    EXPECT_EQ(t.Haptics().ShortCount(), 2);  // the boost line and the launch
    EXPECT_EQ(s.finishStation->GetTransform().Parent(), &s.finishRoad->GetTransform());
    for (stacking::SliceBehaviour* slice : s.slices) {
        EXPECT_FALSE(slice->rigid->IsKinematic());
        EXPECT_EQ(slice->rigid->Constraints(), platform::RigidbodyConstraints::None);
        EXPECT_EQ(slice->GetTransform().Parent(), &s.finishRoad->GetTransform());
        EXPECT_EQ(slice->particleGround.name, "GroundDust");
    }
    platform::SceneObject* burst = t.World().FindByName("FinishBurst");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->GetTransform().Position(), Vec3(0.0f, 0.0f, 3.0f));
    // The car stays where it crossed the line; later taps change nothing.
    const Vec3 car = s.car->GetTransform().Position();
    s.car->GoBoost();
    t.Frames(10);
    EXPECT_EQ(s.car->GetTransform().Position(), car);
    EXPECT_EQ(s.gauge->FillAmount(), 0.0f);
    t.Simulate(5.0f);
    EXPECT_EQ(t.World().FindByName("FinishBurst"), nullptr);
}

TEST(CarFinish, LaunchForceGrowsWithGaugeSlicesAndWholeStepsOfPower) {
    struct Case {
        int power;
        float fill;  // set before every frame; the launch frame drains it by 2/60 first
        float fx;
        float fy;
    };
    const float f = 1.0f - 2.0f / 60.0f;
    const Case cases[] = {
        {0, 0.0f, 3150.0f, 210.0f},
        {9, 0.0f, 3150.0f, 210.0f},
        {10, 0.0f, 6300.0f, 420.0f},
        {25, 0.0f, 9450.0f, 630.0f},
        {0, 1.0f, 1000.0f * (3.0f + 0.9f * f) * 1.05f, 100.0f * (2.0f + 0.9f * f) * 1.05f},
    };
    for (const Case& c : cases) {
        TestEngine t;
        t.Store().WriteInt("Power", c.power);
        FinishScene s;
        s.Start(t);
        s.Launch(t, c.fill);
        const Vec3 force = s.car->launchForce;
        EXPECT_NEAR(force.z, c.fx, c.fx * 1e-5f) << "power " << c.power;
        EXPECT_NEAR(force.y, c.fy, c.fy * 1e-5f) << "power " << c.power;
        EXPECT_NEAR(force.x, 0.0f, 1e-2f);
        // Every slice gets the same force over one physics step: 1 kg gains force x 0.02.
        for (int i = 0; i < 3 && s.slices[0]->rigid->Velocity().z == 0.0f; ++i) {
            t.Frames(1);
        }
        for (stacking::SliceBehaviour* slice : s.slices) {
            EXPECT_NEAR(slice->rigid->Velocity().z, c.fx * 0.02f, c.fx * 0.02f * 1e-3f);
        }
    }
}

TEST(CarFinish, FarthestSliceDecidesTheMultiplierAndTheCoins) {
    struct Case {
        int zones;
        int score;
        int slices;
        std::string text;
        int coins;
    };
    const Case cases[] = {
        {3, 0, 6, "Multiplier : 1.6", 36},   {5, 12, 4, "Multiplier : 2", 96},
        {0, 0, 5, "Multiplier : 1", 30},     {2, 0, 5, "Multiplier : 1.4", 30},
        {9, 25, 3, "Multiplier : 2.8", 108},
    };
    for (const Case& c : cases) {
        TestEngine t;
        t.Store().WriteInt("Score", c.score);
        FinishScene s;
        s.Start(t, c.slices);
        s.Launch(t);
        s.Land(c.zones);
        ASSERT_TRUE(s.WaitResult(t)) << c.text;
        EXPECT_EQ(s.multiplierText->text, c.text);
        EXPECT_EQ(s.car->CountSlices(), c.coins);
        // The winner entered no zone group here: the level is won in the frame of the result.
        EXPECT_FALSE(s.game->inGame);
        EXPECT_FALSE(s.car->IsLaunch());
        EXPECT_EQ(s.wonCoinsText->text, "+" + std::to_string(c.coins));
        // The finish station stands 20 units behind the farthest slice, at its own height.
        const Vec3 station = s.finishStation->GetTransform().Position();
        EXPECT_NEAR(station.z, 10.0f + static_cast<float>(c.slices - 1) - 20.0f, 1e-4f);
    }
}

TEST(CarFinish, TieForTheFarthestGoesToTheSliceEarlierInTheList) {
    TestEngine t;
    FinishScene s;
    s.Start(t);
    s.Launch(t);
    s.Land(0);
    s.Place(1, 20.0f);
    s.slices[1]->countMultiplier = 2;
    s.Place(3, 20.0f);
    s.slices[3]->countMultiplier = 7;
    ASSERT_TRUE(s.WaitResult(t));
    EXPECT_EQ(s.multiplierText->text, "Multiplier : 1.4");
    EXPECT_EQ(s.car->CountSlices(), 30);
}

TEST(CarFinish, ResultWaitsUntilTheFarthestSliceHasRestedForASecond) {
    TestEngine t;
    FinishScene s;
    s.Start(t);
    s.Launch(t);
    s.Land(1);
    // The farthest slice keeps sliding 0.2 units a frame: the station never rests.
    for (int frame = 0; frame < 180; ++frame) {
        s.Place(4, 14.0f + 0.2f * static_cast<float>(frame));
        t.Frames(1);
        ASSERT_FALSE(s.car->HasResult()) << frame;
    }
    // A move below 0.1 a frame counts as resting.
    for (int frame = 0; frame < 50; ++frame) {
        s.Place(4, 50.0f + 0.05f * static_cast<float>(frame));
        t.Frames(1);
    }
    EXPECT_FALSE(s.car->HasResult());
    ASSERT_TRUE(s.WaitResult(t, 0.3f));
    EXPECT_EQ(s.multiplierText->text, "Multiplier : 1.2");
}

TEST(CarFinish, ALaunchThatNeverSettlesEndsWithTheResultOfTheMomentAfterItsTimeBound) {
    TestEngine t;
    FinishScene s;
    s.Start(t);
    s.Launch(t);
    s.Land(2);
    const int boundFrames = static_cast<int>(s.car->maxTimeLaunch * 60.0f);
    int frame = 0;
    for (; frame < boundFrames + 10 && !s.car->HasResult(); ++frame) {
        s.Place(4, 14.0f + 0.2f * static_cast<float>(frame));
        t.Frames(1);
    }
    ASSERT_TRUE(s.car->HasResult());
    EXPECT_GE(frame, boundFrames - 1);
    EXPECT_EQ(s.multiplierText->text, "Multiplier : 1.4");
    EXPECT_EQ(s.car->CountSlices(), 30);
}

TEST(CarFinish, AHugePowerOrScoreFromAnEditedStoreStillEndsTheLevelWithARewardInRange) {
    struct Case {
        int32_t power;
        int32_t score;
    };
    for (const Case c : {Case{2147483647, 0}, Case{10000, 2147483647}}) {
        SCOPED_TRACE(std::to_string(c.power) + " / " + std::to_string(c.score));
        TestEngine t;
        t.Store().WriteInt("Power", c.power);
        t.Store().WriteInt("Score", c.score);
        FinishScene s;
        s.Start(t);
        s.Launch(t, 1.0f);
        ASSERT_TRUE(s.WaitResult(t, s.car->maxTimeLaunch + 2.0f));
        EXPECT_GE(s.car->CountSlices(), 0);
        t.Simulate(2.0f);
        EXPECT_FALSE(s.game->inGame) << "the level is won";
    }
}

TEST(CarFinish, FallenSlicesLeaveTheStackOnePerFrameAndNoLongerCount) {
    TestEngine t;
    FinishScene s;
    s.Start(t);
    s.Launch(t);
    s.Land(1);
    s.Place(0, 30.0f, -20.0f);  // the farthest, but fallen
    s.Place(2, 5.0f, -9.6f);
    s.Place(4, 6.0f, -9.4f);  // not yet ten below the car (at 0.5)
    t.Frames(1);
    EXPECT_EQ(s.stack->allSlices.size(), 4u);
    t.Frames(1);
    EXPECT_EQ(s.stack->allSlices.size(), 3u);
    ASSERT_TRUE(s.WaitResult(t));
    // Three slices left, the farthest of them at z = 13.
    EXPECT_EQ(s.car->CountSlices(), 18);
    EXPECT_NEAR(s.finishStation->GetTransform().Position().z, 13.0f - 20.0f, 1e-4f);
    // The fallen ones are gone five seconds after they left.
    EXPECT_TRUE(s.slices[0]->Object().Handle());
    t.Simulate(5.0f);
    EXPECT_EQ(CarScene::CountNamed(t.World(), "Slice"), 3);
}

TEST(CarFinish, LevelEndsWithNoWinnerWhenEverySliceFellOff) {
    TestEngine t;
    FinishScene s;
    s.Start(t);
    s.Launch(t);
    for (std::size_t i = 0; i < s.slices.size(); ++i) {
        s.Place(i, 12.0f, -30.0f);
    }
    const Vec3 before = s.finishStation->GetTransform().Position();
    t.Frames(5);
    EXPECT_TRUE(s.stack->allSlices.empty());
    // The station holds instead of backing off every frame.
    EXPECT_LT(platform::Distance(s.finishStation->GetTransform().Position(), before), 25.0f);
    const Vec3 held = s.finishStation->GetTransform().Position();
    t.Frames(10);
    EXPECT_EQ(s.finishStation->GetTransform().Position(), held);
    ASSERT_TRUE(s.WaitResult(t, 1.5f));
    EXPECT_EQ(s.car->CountSlices(), 0);
    EXPECT_FALSE(s.game->inGame);
}

TEST(CarFinish, TheWinnersZoneGroupFlashesWithItsBurstAndTheLevelIsWonAfterIt) {
    TestEngine t;
    FinishScene s;
    s.Start(t);
    // The zone group the farthest slice will rest in: a surface that flashes, and the zone.
    platform::World& w = t.World();
    platform::SceneObject& group = w.CreateObject("Multiplier 1");
    group.GetTransform().SetPosition({0.0f, 3.0f, 14.0f});
    platform::SceneObject& surface = w.CreateObject("Surface", &group);
    surface.SetTag("FinalRoad");
    auto& paint = surface.AddComponent<platform::MeshRenderer>();
    const platform::Color green{0.2f, 0.8f, 0.2f, 1.0f};
    auto own = std::make_shared<platform::Material>();
    own->baseColor = green;
    paint.SetSharedMaterial(own);
    platform::SceneObject& zone = w.CreateObject("Zone", &group);
    zone.SetTag("MultiplierZone");
    zone.GetTransform().SetLocalPosition({0.0f, -2.0f, 0.0f});
    auto& volume = zone.AddComponent<platform::BoxCollider>();
    volume.SetSize({4.0f, 4.0f, 4.0f});
    volume.SetTrigger(true);
    s.car->whiteMat = std::make_shared<platform::Material>();

    s.Launch(t);
    s.Land(0);
    // The farthest slice drifts into the zone, then rests there.
    stacking::SliceBehaviour& farthest = *s.slices[4];
    farthest.rigid->SetKinematic(false);
    farthest.rigid->SetUseGravity(false);
    t.Frames(3);
    ASSERT_EQ(farthest.countMultiplier, 1);
    ASSERT_EQ(farthest.GetMultiplierZone(), &zone);
    s.Place(4, 14.0f);
    ASSERT_TRUE(s.WaitResult(t));

    EXPECT_EQ(s.multiplierText->text, "Multiplier : 1.2");
    EXPECT_EQ(s.car->CountSlices(), 30);
    EXPECT_TRUE(s.car->IsFlashingMultiplierZone());
    EXPECT_TRUE(s.game->inGame) << "the level is won once the flash is over";
    platform::SceneObject* burst = w.FindByName("MultiplierBurst");
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->GetTransform().Parent(), &group.GetTransform());
    EXPECT_EQ(burst->GetTransform().LocalPosition(), Vec3(0.0f, -3.0f, 0.0f));

    int toggles = 0;
    bool white = false;
    int frames = 0;
    while (s.car->IsFlashingMultiplierZone() && frames < 120) {
        t.Frames(1);
        ++frames;
        const bool nowWhite = &paint.GetMaterial() == s.car->whiteMat.get();
        toggles += nowWhite != white ? 1 : 0;
        white = nowWhite;
        if (s.car->IsFlashingMultiplierZone()) {
            EXPECT_TRUE(s.game->inGame) << frames;
        }
    }
    // About one second of toggles every 0.1 s, ending on the surface's own look and the win.
    EXPECT_NEAR(frames, 61, 1);
    EXPECT_GE(toggles, 8);
    EXPECT_NE(&paint.GetMaterial(), s.car->whiteMat.get());
    EXPECT_EQ(paint.GetMaterial().baseColor, green);
    EXPECT_FALSE(s.game->inGame);
    EXPECT_EQ(s.wonCoinsText->text, "+30");
}

// A slice picked up on the road joined the burger after the ride began and never rode; the
// launch throws it with the others all the same.
TEST(CarFinish, ASliceThatNeverRodeIsLaunchedWithTheOthers) {
    TestEngine t;
    FinishScene s;
    s.Start(t, 2);
    platform::SceneObject& o =
        t.World().CreateObject("RoadSlice", &s.foodParent.Get()->GetTransform().Object());
    o.GetTransform().SetLocalPosition({0.0f, 0.75f, 0.0f});
    o.AddComponent<platform::Rigidbody>().SetUseGravity(false);
    o.AddComponent<platform::BoxCollider>().SetSize({1.4f, 0.3f, 1.4f});
    auto& joined = o.AddComponent<stacking::SliceBehaviour>();
    s.stack->allSlices.emplace_back(&joined);
    ASSERT_TRUE(joined.NoUpY());
    s.Launch(t);
    t.Frames(3);
    EXPECT_FALSE(joined.NoUpY());
    EXPECT_GT(joined.rigid->Velocity().z, 10.0f);
    EXPECT_NEAR(joined.rigid->Velocity().z, s.slices[0]->rigid->Velocity().z, 1e-2f);
}
