#pragma once

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace feedback {

// A scale wave that runs 1.5 seconds out of every 4: while on, the local scale is the scale
// recorded before the first frame plus MoveVector x MoveRange x sin(scene time x MoveSpeed),
// swinging above and below it; while resting it keeps its last value. Each burst resumes at
// the phase scene time gives.
class PulseAnim : public platform::Component {
public:
    bool Move = true;
    platform::Vec3 MoveVector{0.0f, 1.0f, 0.0f};
    float MoveRange = 2.0f;
    // Radians per second of scene time.
    float MoveSpeed = 0.5f;

    static constexpr float kActiveSeconds = 1.5f;
    static constexpr float kCycleSeconds = 4.0f;

    float Timer() const { return timer_; }

protected:
    void OnFirstFrame() override;
    void OnTick() override;

private:
    platform::Vec3 startPosition_;
    float timer_ = 0.0f;
};

}  // namespace feedback
