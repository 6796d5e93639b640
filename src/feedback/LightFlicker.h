#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"
#include "platform/render/Light.h"

namespace feedback {

// Makes the light on its own object waver like a flame: a smoothed random walk inside the unit
// ball drives its intensity (x), its range (y) and its world position (all three) around the
// values it had before the first frame.
class LightFlicker : public platform::Component {
public:
    float amountIntensity = 3.0f;
    float amountRange = 0.6f;
    // World units.
    float amountPos = 0.3f;
    // Scales the random approach speed (10 to 40 per second); 0 freezes the light.
    float speed = 1.0f;

    // Within this distance of its target the walk picks a new one.
    static constexpr float kRetargetDistance = 0.1f;

    platform::Vec3 CurrentValue() const { return currentValue_; }
    platform::Vec3 TargetValue() const { return targetValue_; }

protected:
    void OnFirstFrame() override;
    void OnTick() override;

private:
    void Randomize();

    float startIntensity_ = 0.0f;
    float startRange_ = 0.0f;
    platform::Vec3 startPos_;
    float randomSpeed_ = 0.0f;
    platform::Vec3 targetValue_;
    platform::Vec3 currentValue_;
    platform::Ref<platform::Light> light_;
};

}  // namespace feedback
