#include <gtest/gtest.h>

#include "StackingAreaFixture.h"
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
