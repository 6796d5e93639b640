/*
 * Watches an object's scale while an animation makes it swell and shrink, and checks when the
 * object hides itself. `Add` makes each object with the same wave settings, then the tests advance
 * frames and read the scale back from the transform. The scale recorded at the start is the base
 * of the wave and also what must return when the animation is switched off or its display time
 * runs out. The wave follows scene time plus an offset unknown to the tests, so one test works
 * that offset out from a measured scale.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "feedback/GrowingAnim.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "support/TestEngine.h"

namespace {

using feedback::GrowingAnim;
using platform::Vec3;

// The y axis differs from 1, so a wave that ignored the recorded scale would be noticed.
constexpr Vec3 kStartScale{1.0f, 2.0f, 1.0f};

class GrowingAnimTest : public ::testing::Test {
protected:
    GrowingAnim& Add(float maxTimeDisplay = 0.0f, bool move = true) {
        // Set up while inactive, as a scene sets its values before the object comes alive.
        platform::SceneObject& o = t.World().CreateObject("Button");
        o.SetActive(false);
        o.GetTransform().SetLocalScale(kStartScale);
        auto& anim = o.AddComponent<GrowingAnim>();
        anim.maxTimeDisplay = maxTimeDisplay;
        anim.Move = move;
        // The y axis takes the full wave, x half of it and z none.
        anim.MoveVector = {0.5f, 1.0f, 0.0f};
        // The wave adds range * (sin + 1), so with 0.1 the y scale runs from 2.0 to 2.2.
        anim.MoveRange = 0.1f;
        anim.MoveSpeed = 3.0f;
        o.SetActive(true);
        return anim;
    }
    Vec3 Scale(const GrowingAnim& anim) { return anim.GetTransform().LocalScale(); }

    testing_support::TestEngine t;
};

TEST_F(GrowingAnimTest, WavesAboveTheRecordedScaleNeverBelow) {
    GrowingAnim& anim = Add();
    // Both start outside the possible range, so the first frame replaces them.
    float lowest = 10.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        t.Frames(1);
        const Vec3 s = Scale(anim);
        // The weights scale each axis: z has none and never moves.
        EXPECT_FLOAT_EQ(s.z, kStartScale.z);
        EXPECT_NEAR(s.x - kStartScale.x, (s.y - kStartScale.y) * 0.5f, 1e-5f);
        lowest = std::fmin(lowest, s.y);
        highest = std::fmax(highest, s.y);
    }
    EXPECT_GE(lowest, kStartScale.y - 1e-6f);
    EXPECT_LE(highest, kStartScale.y + 0.2f + 1e-6f);
    // Ten seconds at 3 radians per second run through several full waves.
    EXPECT_LT(lowest, kStartScale.y + 0.01f);
    // Thirty radians are nearly five waves, enough for some frame to fall close to each extreme.
    EXPECT_GT(highest, kStartScale.y + 0.19f);
    EXPECT_EQ(anim.StartScale(), kStartScale);
}

TEST_F(GrowingAnimTest, WithoutAMaximumDisplayTimeItNeverHides) {
    GrowingAnim& anim = Add(0.0f);
    t.Simulate(30.0f);
    EXPECT_TRUE(anim.Object().ActiveSelf());
}

TEST_F(GrowingAnimTest, HidesAfterItsDisplayTimeRestoresItsScaleAndCountsAgainOnEachEnable) {
    GrowingAnim& anim = Add(2.0f);
    t.Simulate(1.9f);
    EXPECT_TRUE(anim.Object().ActiveSelf());
    t.Simulate(0.2f);
    EXPECT_FALSE(anim.Object().ActiveSelf());
    EXPECT_EQ(Scale(anim), kStartScale);

    // Enabling starts the count from zero: 1.9 s later the object is still shown, although it has
    // been shown for about 4 s in total.
    anim.Object().SetActive(true);
    t.Simulate(1.9f);
    EXPECT_TRUE(anim.Object().ActiveSelf());
    t.Simulate(0.2f);
    EXPECT_FALSE(anim.Object().ActiveSelf());
}

TEST_F(GrowingAnimTest, WithMoveOffItKeepsItsScaleButStillCountsDown) {
    GrowingAnim& anim = Add(1.0f, false);
    t.Simulate(0.5f);
    EXPECT_EQ(Scale(anim), kStartScale);
    t.Simulate(0.6f);
    EXPECT_FALSE(anim.Object().ActiveSelf());
}

// The two phase offsets a wave value at scene time `now` allows (sin is two-to-one).
void OffsetsFrom(float y, double now, float offsets[2]) {
    // Rounding can push the value slightly past 1, where `asin` would return NaN, hence the clamp.
    const float wave = std::fmax(-1.0f, std::fmin(1.0f, (y - kStartScale.y) / 0.1f - 1.0f));
    const float phase = std::asin(wave);
    offsets[0] = phase / 3.0f - static_cast<float>(now);
    offsets[1] = (3.14159265f - phase) / 3.0f - static_cast<float>(now);
}

float WaveAt(double now, float offset) {
    return kStartScale.y + 0.1f * (std::sin((static_cast<float>(now) + offset) * 3.0f) + 1.0f);
}

TEST_F(GrowingAnimTest, SwitchingOffRestoresTheScaleAtOnceAndOnResumesAtTheCurrentPhase) {
    GrowingAnim& anim = Add();
    t.Simulate(0.5f);
    ASSERT_NE(Scale(anim), kStartScale);
    float offsets[2];
    OffsetsFrom(Scale(anim).y, t.Engine().GetTime().SinceSceneLoad(), offsets);

    anim.SetEnabled(false);
    EXPECT_EQ(Scale(anim), kStartScale);
    // Scene time goes on while the animation is off, so the wave has to come back further along
    // than it was left.
    t.Simulate(0.7f);
    EXPECT_EQ(Scale(anim), kStartScale);

    // Back on, the wave is where scene time puts it, not restarted from the recorded scale.
    anim.SetEnabled(true);
    // One measurement cannot tell whether the wave was rising or falling, so both offsets are
    // followed. A candidate that misses on any frame is out for good, and at least one must last
    // all 20.
    bool followsAnOffset[2] = {true, true};
    for (int frame = 0; frame < 20; ++frame) {
        t.Frames(1);
        const double now = t.Engine().GetTime().SinceSceneLoad();
        for (int k = 0; k < 2; ++k) {
            followsAnOffset[k] =
                followsAnOffset[k] && std::fabs(Scale(anim).y - WaveAt(now, offsets[k])) < 1e-3f;
        }
    }
    EXPECT_TRUE(followsAnOffset[0] || followsAnOffset[1]);
}

// Switching off puts the recorded scale back, so this covers the case where no frame has run yet:
// the transform must not end up with some other value.
TEST_F(GrowingAnimTest, SwitchedOffBeforeItsFirstFrameLeavesTheScaleAlone) {
    GrowingAnim& anim = Add();
    anim.SetEnabled(false);
    EXPECT_EQ(Scale(anim), kStartScale);
    t.Frames(5);
    EXPECT_EQ(Scale(anim), kStartScale);
}

}  // namespace
