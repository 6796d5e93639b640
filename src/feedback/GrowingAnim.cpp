/*
 * Enabling arms the countdown, the first frame records scale and phase, each tick writes the wave
 * and runs the countdown, and disabling restores the recorded scale.
 */
#include "feedback/GrowingAnim.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace feedback {

void GrowingAnim::OnEnabled() {
    if (maxTimeDisplay > 0.0f) {
        currentTimeDisplay_ = maxTimeDisplay;
        isMaxTimeDisplay_ = true;
    }
}

void GrowingAnim::OnFirstFrame() {
    // Holds a scale, not a position; both the wave and the restore build on it.
    startPosition_ = GetTransform().LocalScale();
    recorded_ = true;
    randomOffset_ = GetEngine().GetRandom().Range(0.0f, 1.0f);
}

void GrowingAnim::OnTick() {
    const float dt = GetEngine().GetTime().DeltaTime();
    if (Move) {
        const float t = static_cast<float>(GetEngine().GetTime().SinceSceneLoad()) + randomOffset_;
        // Adding 1 shifts the sine from -1..1 to 0..2, so with MoveRange 2 the wave runs from 0 to
        // 4.
        const float wave = MoveRange * (std::sin(t * MoveSpeed) + 1.0f);
        GetTransform().SetLocalScale(startPosition_ + MoveVector * wave);
    }
    if (!isMaxTimeDisplay_) {
        return;
    }
    if (currentTimeDisplay_ <= dt) {
        Object().SetActive(false);
    } else {
        currentTimeDisplay_ -= dt;
    }
}

void GrowingAnim::OnDisabled() {
    // Switched off before its first frame, nothing was recorded: restoring "zero" would
    // collapse the object to nothing.
    if (recorded_) {
        GetTransform().SetLocalScale(startPosition_);
    }
}

}  // namespace feedback
