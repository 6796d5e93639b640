#pragma once

#include <cstdint>

namespace platform {

// Frame time. A rate given per second is applied each frame multiplied by DeltaTime().
class Time {
public:
    // A frame longer than this (a stall, a paused app, a debugger) counts as this long, so
    // nothing jumps through walls or skips a whole phase.
    static constexpr float kMaxDeltaTime = 0.1f;
    // The physics step, in seconds.
    static constexpr float kFixedStep = 0.02f;

    float DeltaTime() const { return deltaTime_; }
    double SinceSceneLoad() const { return sinceSceneLoad_; }
    double SinceStart() const { return sinceStart_; }
    uint64_t FrameCount() const { return frameCount_; }

    // Starts a frame that took `elapsedSeconds` of real time; negative or not-a-number
    // steps count as zero, huge ones as kMaxDeltaTime.
    void BeginFrame(float elapsedSeconds) {
        float dt = elapsedSeconds;
        if (!(dt > 0.0f)) {
            dt = 0.0f;
        } else if (dt > kMaxDeltaTime) {
            dt = kMaxDeltaTime;
        }
        deltaTime_ = dt;
        sinceSceneLoad_ += dt;
        sinceStart_ += dt;
        ++frameCount_;
    }
    void ResetSceneClock() { sinceSceneLoad_ = 0.0; }

private:
    float deltaTime_ = 0.0f;
    double sinceSceneLoad_ = 0.0;
    double sinceStart_ = 0.0;
    uint64_t frameCount_ = 0;
};

}  // namespace platform
