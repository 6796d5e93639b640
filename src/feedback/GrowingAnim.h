#pragma once

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace feedback {

// A scale wave that never shrinks the object below its recorded scale: each frame the local
// scale is the scale recorded before the first frame plus MoveVector x MoveRange x
// (sin((scene time + a random phase) x MoveSpeed) + 1). Switching the component off puts the
// recorded scale back at once; switching it on again resumes at the phase scene time gives.
//
// With maxTimeDisplay > 0, each enable arms a countdown after which the object deactivates
// itself (also when Move is false).
class GrowingAnim : public platform::Component {
public:
    bool Move = true;
    platform::Vec3 MoveVector{0.0f, 1.0f, 0.0f};
    float MoveRange = 2.0f;
    // Radians per second of scene time.
    float MoveSpeed = 0.5f;
    // Seconds the object stays up after each enable; 0 or less: no limit.
    float maxTimeDisplay = 0.0f;

    platform::Vec3 StartScale() const { return startPosition_; }

protected:
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnTick() override;
    void OnDisabled() override;

private:
    float currentTimeDisplay_ = 0.0f;
    bool isMaxTimeDisplay_ = false;
    float randomOffset_ = 0.0f;
    platform::Vec3 startPosition_;
    bool recorded_ = false;
};

}  // namespace feedback
