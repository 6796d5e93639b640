/*
 * One timer covers both phases: below 1.5 s the scale is written, from there to 4 s it is left
 * alone, then the timer restarts at 0.
 */
#include "feedback/PulseAnim.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace feedback {

void PulseAnim::OnFirstFrame() {
    startPosition_ = GetTransform().LocalScale();
}

void PulseAnim::OnTick() {
    const float dt = GetEngine().GetTime().DeltaTime();
    if (Move && timer_ < kActiveSeconds) {
        const float t = static_cast<float>(GetEngine().GetTime().SinceSceneLoad());
        GetTransform().SetLocalScale(startPosition_ +
                                     MoveVector * (MoveRange * std::sin(t * MoveSpeed)));
        timer_ += dt;
        return;
    }
    // Also reached while Move is false, so the cycle keeps running and switching Move on can land
    // in the rest phase.
    const float t = timer_ + dt;
    timer_ = t > kCycleSeconds ? 0.0f : t;
}

}  // namespace feedback
