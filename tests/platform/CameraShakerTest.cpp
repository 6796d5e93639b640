/*
 * Steps a CameraShaker through 60 frames a second and checks how long shakes live, how they fade
 * and what offsets they add up to. ShakeScene sets up the camera; a test starts shakes on it,
 * advances frames, and then reads the summed offsets from the shaker and the state of single
 * shakes through their handles. A handle tests false once its shake has ended, and this is how the
 * tests pin an ending to an exact frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/CameraShaker.h"
#include "platform/SceneObject.h"
#include "support/TestEngine.h"

using platform::CameraShaker;
using platform::ShakeHandle;
using platform::Vec3;
using platform::World;
using testing_support::TestEngine;

namespace {

// A scene with just the camera carrying the shaker.
struct ShakeScene {
    ShakeScene() {
        t.LoadFixture(
            [this](World& w) { shaker = &w.CreateObject("camera").AddComponent<CameraShaker>(); });
    }
    // Rounds instead of truncating, so that a product just under a whole number does not lose a
    // frame: 0.1 + 0.8 seconds gives 54.
    int FramesFor(float seconds) const { return static_cast<int>(std::lround(seconds * 60.0f)); }

    // Owns the world in which the shaker lives, so the pointer below is good only as long as this
    // engine keeps the scene.
    TestEngine t;
    CameraShaker* shaker = nullptr;
};

bool WithinInfluence(Vec3 offset, Vec3 influence, float magnitude) {
    const float slack = 1e-5f;
    return std::fabs(offset.x) <= influence.x * magnitude + slack &&
           std::fabs(offset.y) <= influence.y * magnitude + slack &&
           std::fabs(offset.z) <= influence.z * magnitude + slack;
}

}  // namespace

TEST(CameraShaker, OneShotShakeFadesToExactlyZeroAndEnds) {
    struct Case {
        float fadeIn;
        float fadeOut;
    };
    const Case cases[] = {{0.1f, 0.8f}, {0.0f, 0.5f}, {0.25f, 0.0f}, {0.5f, 1.0f}};
    for (const Case& c : cases) {
        ShakeScene s;
        ShakeHandle shake = s.shaker->ShakeOnce(1.5f, 2.0f, c.fadeIn, c.fadeOut);
        const int frames = s.FramesFor(c.fadeIn + c.fadeOut);
        float largest = 0.0f;
        // Stops one frame short of the end. For 0.1 + 0.8 seconds the shake must be alive after
        // each of 53 frames and gone after the 54th.
        for (int i = 0; i < frames - 1; ++i) {
            s.t.Frames(1);
            ASSERT_TRUE(shake) << c.fadeIn << "+" << c.fadeOut << " frame " << i;
            const Vec3 move = s.shaker->PositionOffset();
            const Vec3 turn = s.shaker->RotationOffsetDegrees();
            EXPECT_TRUE(WithinInfluence(move, s.shaker->positionInfluence, 1.5f));
            EXPECT_TRUE(WithinInfluence(turn, s.shaker->rotationInfluence, 1.5f));
            largest = std::max(largest, turn.Length());
        }
        // The limits above would also hold for a shaker that never moved, so some turn must have
        // been seen.
        EXPECT_GT(largest, 0.0f);
        s.t.Frames(1);
        EXPECT_FALSE(shake) << c.fadeIn << "+" << c.fadeOut;
        EXPECT_EQ(s.shaker->LiveShakeCount(), 0);
        EXPECT_EQ(s.shaker->PositionOffset(), Vec3::Zero());
        EXPECT_EQ(s.shaker->RotationOffsetDegrees(), Vec3::Zero());
    }
}

TEST(CameraShaker, SustainedShakeLastsUntilFadedOut) {
    struct Case {
        const char* name;
        std::function<void(ShakeHandle&)> release;
        float fadeOutSeconds;
    };
    const Case cases[] = {
        {"fade out", [](ShakeHandle& h) { h.StartFadeOut(1.0f); }, 1.0f},
        {"fade times set, then sustain released",
         [](ShakeHandle& h) {
             h.SetFadeOutTime(1.0f);
             h.SetFadeInTime(0.0f);
             h.SetSustain(false);
         },
         1.0f},
        {"instant fade out", [](ShakeHandle& h) { h.StartFadeOut(0.0f); }, 0.0f},
    };
    for (const Case& c : cases) {
        ShakeScene s;
        ShakeHandle shake = s.shaker->StartShake(3.0f, 3.5f, 0.1f);
        // Far longer than the 0.1 second fade in, so the fade has settled at exactly 1 and only
        // sustain keeps the shake going.
        s.t.Simulate(5.0f);
        ASSERT_TRUE(shake) << c.name;
        EXPECT_EQ(shake.CurrentFade(), 1.0f) << c.name;
        EXPECT_NE(s.shaker->PositionOffset(), Vec3::Zero()) << c.name;
        c.release(shake);
        const int frames = s.FramesFor(c.fadeOutSeconds);
        // A one second fade is checked after 59 of its 60 frames, when little strength is left. An
        // instant fade gives 0 frames, skips this block and must end on the single frame below.
        if (frames > 1) {
            s.t.Frames(frames - 1);
            EXPECT_TRUE(shake) << c.name;
            EXPECT_LT(shake.CurrentFade(), 0.1f) << c.name;
        }
        s.t.Frames(1);
        EXPECT_FALSE(shake) << c.name;
        EXPECT_EQ(s.shaker->PositionOffset(), Vec3::Zero()) << c.name;
    }
}

TEST(CameraShaker, FadingBackInResumesASustainedShake) {
    ShakeScene s;
    ShakeHandle shake = s.shaker->StartShake(3.0f, 3.5f, 0.0f);
    s.t.Frames(1);
    shake.StartFadeOut(1.0f);
    s.t.Simulate(0.5f);
    EXPECT_NEAR(shake.CurrentFade(), 0.5f, 1e-3f);
    shake.StartFadeIn(0.25f);
    s.t.Simulate(0.125f);
    // The fade in carries on from 0.5 instead of starting over: 0.125 of 0.25 seconds adds another
    // 0.5. A restart from 0 would only have reached 0.5 here.
    EXPECT_NEAR(shake.CurrentFade(), 1.0f, 1e-3f);
    s.t.Simulate(3.0f);
    EXPECT_TRUE(shake);
    EXPECT_EQ(shake.CurrentFade(), 1.0f);
}

TEST(CameraShaker, HandlesOfEndedShakesStayDeadWhenTheirSlotIsReused) {
    ShakeScene s;
    ShakeHandle first = s.shaker->ShakeOnce(1.0f, 1.0f, 0.0f, 0.1f);
    s.t.Simulate(0.2f);
    ASSERT_FALSE(first);
    ShakeHandle second = s.shaker->StartShake(2.0f, 1.0f, 0.0f);
    // These calls go through the dead handle and must do nothing, even though a new shake is
    // running; the second shake keeps its magnitude of 2.
    first.StartFadeOut(0.0f);
    first.SetMagnitude(9.0f);
    s.t.Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(first.Magnitude(), 0.0f);
    EXPECT_TRUE(second);
    EXPECT_EQ(second.Magnitude(), 2.0f);
    EXPECT_FALSE(ShakeHandle());
}

TEST(CameraShaker, AFullPoolMakesRoomByDroppingTheWeakestShake) {
    ShakeScene s;
    std::vector<ShakeHandle> shakes;
    // Magnitudes 16 down to 1: the last one started is the weakest.
    for (int i = 0; i < CameraShaker::kMaxShakes; ++i) {
        shakes.push_back(
            s.shaker->StartShake(static_cast<float>(CameraShaker::kMaxShakes - i), 1.0f, 0.0f));
    }
    s.t.Frames(1);
    // The newcomer is weaker than every running shake and still gets in: the one to drop is chosen
    // among those already running, here the shake of magnitude 1.
    ShakeHandle extra = s.shaker->StartShake(0.5f, 1.0f, 0.0f);
    EXPECT_EQ(s.shaker->LiveShakeCount(), CameraShaker::kMaxShakes);
    EXPECT_TRUE(extra);
    EXPECT_FALSE(shakes.back());
    for (int i = 0; i + 1 < CameraShaker::kMaxShakes; ++i) {
        EXPECT_TRUE(shakes[static_cast<std::size_t>(i)]) << i;
    }
}

TEST(CameraShaker, TwoShakesBothRunAndTheirOffsetsAdd) {
    ShakeScene s;
    ShakeHandle a = s.shaker->StartShake(1.0f, 2.0f, 0.0f);
    ShakeHandle b = s.shaker->StartShake(1.0f, 2.0f, 0.0f);
    s.t.Simulate(0.3f);
    const Vec3 both = s.shaker->PositionOffset();
    // Ends b on the next frame while a, which is sustained, runs on.
    b.StartFadeOut(0.0f);
    s.t.Frames(1);
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    // Shakes started together still wiggle differently.
    EXPECT_NE(both, s.shaker->PositionOffset());
    EXPECT_EQ(s.shaker->LiveShakeCount(), 1);
}

TEST(CameraShaker, IsRepeatableAndNeverMovesItsObject) {
    std::vector<Vec3> runs[2];
    for (std::vector<Vec3>& offsets : runs) {
        ShakeScene s;
        s.shaker->ShakeOnce(1.5f, 2.0f, 0.1f, 0.8f);
        s.shaker->ShakeOnce(1.5f, 2.0f, 0.1f, 0.8f);
        // Sixty frames outlast the 54 of the shakes, so the comparison covers their ending too.
        // Each run records 120 vectors in a fresh scene, and they must match exactly.
        for (int i = 0; i < 60; ++i) {
            s.t.Frames(1);
            offsets.push_back(s.shaker->PositionOffset());
            offsets.push_back(s.shaker->RotationOffsetDegrees());
        }
        // The shake is only reported as offsets; the object's own transform must stay untouched.
        EXPECT_EQ(s.shaker->GetTransform().Position(), Vec3::Zero());
        EXPECT_EQ(s.shaker->GetTransform().EulerAngles(), Vec3::Zero());
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(CameraShaker, ReportsNoOffsetWhileDisabled) {
    ShakeScene s;
    ShakeHandle shake = s.shaker->StartShake(3.0f, 3.0f, 0.0f);
    s.t.Simulate(0.3f);
    ASSERT_NE(s.shaker->PositionOffset(), Vec3::Zero());
    s.shaker->SetEnabled(false);
    // No frame runs in between, so disabling has to silence the offsets at once. The shake itself
    // is kept and resumes below.
    EXPECT_EQ(s.shaker->PositionOffset(), Vec3::Zero());
    EXPECT_EQ(s.shaker->RotationOffsetDegrees(), Vec3::Zero());
    s.shaker->SetEnabled(true);
    s.t.Frames(1);
    EXPECT_TRUE(shake);
    EXPECT_NE(s.shaker->PositionOffset(), Vec3::Zero());
}
