/*
 * Checks a scale animation that pulses for the first 1.5 seconds of a four-second cycle and then
 * rests. While it pulses, the scale follows a sine of scene time; a separate timer decides between
 * pulse and rest. The timer runs even when movement is switched off.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "feedback/PulseAnim.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "support/TestEngine.h"

namespace {

using feedback::PulseAnim;
using platform::Vec3;

class PulseAnimTest : public ::testing::Test {
protected:
    // Puts the object straight into the engine's current world without loading a fixture. The move
    // vector leaves z at 0.
    PulseAnim& Add(bool move) {
        platform::SceneObject& o = t.World().CreateObject("Badge");
        auto& pulse = o.AddComponent<PulseAnim>();
        pulse.Move = move;
        pulse.MoveVector = {1.0f, 1.0f, 0.0f};
        pulse.MoveRange = 0.2f;
        pulse.MoveSpeed = 4.0f;
        return pulse;
    }

    testing_support::TestEngine t;
};

TEST_F(PulseAnimTest, RunsOneAndAHalfSecondsOutOfEveryFour) {
    PulseAnim& pulse = Add(true);
    int changedFrames = 0;
    float last = 1.0f;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        t.Frames(1);
        const float y = pulse.GetTransform().LocalScale().y;
        const double now = t.Engine().GetTime().SinceSceneLoad();
        // Frame 90 is where the timer reaches 1.5; summed frame steps may land either side.
        if (frame < 89) {
            // The wave follows scene time, above and below the recorded scale.
            EXPECT_NEAR(y, 1.0f + 0.2f * std::sin(static_cast<float>(now) * 4.0f), 1e-5f);
        } else if (frame > 91) {
            EXPECT_EQ(y, last) << "resting, frame " << frame;
        }
        changedFrames += y != last ? 1 : 0;
        last = y;
    }
    // The burst lasts about 90 frames, so 80 leaves room for neighbouring frames with equal
    // values.
    EXPECT_GT(changedFrames, 80);
    // The rest ends once the timer passes 4: the next burst starts from 0.
    for (int frame = 0; frame < 30 && pulse.Timer() > 0.0f; ++frame) {
        t.Frames(1);
    }
    EXPECT_EQ(pulse.Timer(), 0.0f);
    t.Frames(2);
    // Here last still holds the resting scale from the end of the first loop.
    EXPECT_NE(pulse.GetTransform().LocalScale().y, last);
}

TEST_F(PulseAnimTest, WithMoveOffTheTimerCyclesButTheScaleNeverChanges) {
    PulseAnim& pulse = Add(false);
    bool wrapped = false;
    float previous = 0.0f;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        t.Frames(1);
        EXPECT_EQ(pulse.GetTransform().LocalScale(), Vec3::One());
        // The timer only grows within a cycle, so a smaller value means it restarted. Ten seconds
        // leave room for two restarts.
        wrapped = wrapped || pulse.Timer() < previous;
        previous = pulse.Timer();
    }
    EXPECT_TRUE(wrapped);
}

}  // namespace
