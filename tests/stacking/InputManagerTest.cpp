#include <gtest/gtest.h>

#include "StackingAreaFixture.h"
#include "car/CarScene.h"
#include "platform/Engine.h"
#include "platform/TouchScreen.h"
#include "stacking/InputManager.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"
#include "support/TestEngine.h"

using stacking::InputManager;
using testing_support::StackingAreaFixture;
using testing_support::TestEngine;

namespace {

// The stacking area in play, with the wave parked over the axis, so any StopSlice that runs
// drops it.
class InputManagerTest : public ::testing::Test {
protected:
    InputManagerTest() : area_(t_) {
        area_.Start();
        t_.Frames(1);
        Park();
    }

    // Parks the wave over the axis and lets its preview ray look down once.
    void Park() {
        area_.PlaceWave(0.0f);
        t_.Frames(1);
        parked_ = &area_.Lowest();
    }
    // Whether the parked wave was dropped.
    bool Dropped() { return !parked_->IsRot(); }

    platform::TouchScreen& Touch() { return t_.Engine().GetTouch(); }
    InputManager& Input() { return area_.Input(); }

    TestEngine t_;
    StackingAreaFixture area_;
    platform::Ref<stacking::SliceBehaviour> parked_;
};

TEST_F(InputManagerTest, ALoneFingerStartsAndEndsAGestureAndDrops) {
    Touch().Down(1, 300.0f, 900.0f);
    t_.Frames(1);
    EXPECT_TRUE(Input().IsStartInput());
    EXPECT_EQ(Input().EndPos(), (platform::Vec3{300.0f, 900.0f, 0.0f}));
    EXPECT_TRUE(Dropped());
    Park();
    t_.Frames(3);
    EXPECT_FALSE(Dropped()) << "holding the finger drops nothing more";
    Touch().Move(1, 320.0f, 880.0f);
    t_.Frames(1);
    EXPECT_EQ(Input().EndPos(), (platform::Vec3{320.0f, 880.0f, 0.0f}));
    Touch().Up(1);
    t_.Frames(1);
    EXPECT_FALSE(Input().IsStartInput());
}

TEST_F(InputManagerTest, TwoFingersInOneFrameStartNothing) {
    Touch().Down(1, 300.0f, 900.0f);
    Touch().Down(2, 700.0f, 900.0f);
    t_.Frames(1);
    EXPECT_FALSE(Input().IsStartInput());
    EXPECT_FALSE(Dropped());
    t_.Frames(2);
    EXPECT_FALSE(Dropped());
}

TEST_F(InputManagerTest, ASecondFingerNeitherStartsNorEndsAGesture) {
    Touch().Down(1, 300.0f, 900.0f);
    t_.Frames(1);
    ASSERT_TRUE(Dropped());
    Park();
    Touch().Down(2, 700.0f, 900.0f);
    t_.Frames(1);
    EXPECT_FALSE(Dropped());
    EXPECT_TRUE(Input().IsStartInput());
    // Once held, every finger continues the gesture, in index order: the second is read last.
    t_.Frames(1);
    EXPECT_EQ(Input().EndPos(), (platform::Vec3{700.0f, 900.0f, 0.0f}));
    Touch().Up(2);
    t_.Frames(2);
    EXPECT_TRUE(Input().IsStartInput()) << "the first finger is still down";
    Touch().Up(1);
    t_.Frames(1);
    EXPECT_FALSE(Input().IsStartInput());
}

TEST_F(InputManagerTest, NothingIsReadWhilePlayIsOff) {
    area_.Game().inGame = false;
    Touch().Down(1, 300.0f, 900.0f);
    t_.Frames(1);
    EXPECT_FALSE(Input().IsStartInput());
    EXPECT_FALSE(Dropped());
    Touch().Up(1);
    t_.Frames(1);
    area_.Game().inGame = true;
    Touch().Down(1, 300.0f, 900.0f);
    t_.Frames(1);
    EXPECT_TRUE(Dropped());
}

TEST_F(InputManagerTest, OnlyTheStackingPhaseDropsOnATouchDown) {
    EXPECT_EQ(Input().CurrentPhaseType(), InputManager::PhaseType::Slices);
    Input().ChangePhaseType(InputManager::PhaseType::PickUp);
    Touch().Down(1, 300.0f, 900.0f);
    t_.Frames(1);
    EXPECT_TRUE(Input().IsStartInput());
    EXPECT_FALSE(Dropped());
    EXPECT_STREQ(InputManager::PhaseName(Input().CurrentPhaseType()), "PickUp");
}

}  // namespace

namespace {

// The car of a level in its ride or its boost, with the router wired to it as in the game.
struct CarInput : car_testing::CarScene {
    void Start(TestEngine& t, InputManager::PhaseType phase, Options o = {}) {
        Load(t, o);
        input->car = car;
        input->ChangePhaseType(phase);
    }
};

TEST(InputManagerCar, HeldFingersSteerTheCarEveryFrameDuringTheRide) {
    struct Case {
        int fingers;
        float x;
        // Over ten frames: one step of speedTurn / 60 per held finger and frame; a finger
        // touching down does not count for its first frame.
        float moved;
    };
    const float step = 2.0f / 60.0f;
    const Case cases[] = {
        {1, 0.0f, -10.0f * step}, {1, 1080.0f, 10.0f * step}, {2, 0.0f, -19.0f * step}};
    for (const Case& c : cases) {
        TestEngine t;
        CarInput s;
        s.Start(t, InputManager::PhaseType::PickUp);
        s.car->InitPickUp();
        platform::TouchScreen& touch = t.Engine().GetTouch();
        touch.Down(1, c.x, 900.0f);
        t.Frames(1);
        // A second finger joins the gesture and continues it.
        if (c.fingers == 2) {
            touch.Down(2, c.x, 900.0f);
        }
        EXPECT_EQ(s.car->GetTransform().Position().x, 0.0f) << "a touch-down does not steer";
        t.Frames(10);
        EXPECT_NEAR(s.car->GetTransform().Position().x, c.moved, 1e-4f) << c.fingers;
        touch.Up(1);
        touch.Up(2);
        t.Frames(1);
        const float x = s.car->GetTransform().Position().x;
        t.Frames(10);
        EXPECT_EQ(s.car->GetTransform().Position().x, x) << "no finger, no steering";
    }
}

TEST(InputManagerCar, EachTouchDownOfTheBoostIsOneTapOnTheGauge) {
    TestEngine t;
    CarInput s;
    CarInput::Options o;
    o.destinationZ = -1.0f;
    s.Start(t, InputManager::PhaseType::Boost, o);
    t.Frames(1);
    ASSERT_TRUE(s.car->IsSpeedUp());
    platform::TouchScreen& touch = t.Engine().GetTouch();
    for (int tap = 1; tap <= 3; ++tap) {
        touch.Down(1, 540.0f, 900.0f);
        t.Frames(1);
        touch.Up(1);
        t.Frames(1);
        EXPECT_NEAR(s.car->CurrentTotalFill(), 0.1f * static_cast<float>(tap), 1e-5f);
    }
    // Holding a finger adds nothing, and the gesture no longer steers.
    touch.Down(1, 0.0f, 900.0f);
    t.Frames(20);
    EXPECT_NEAR(s.car->CurrentTotalFill(), 0.4f, 1e-5f);
    EXPECT_EQ(s.car->GetTransform().Position().x, 0.0f);
}

}  // namespace
