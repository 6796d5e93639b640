/*
 * The first frame records the light's resting values, then each tick eases the current point
 * towards a random target and applies it as an offset to those values. Randomize draws both the
 * next target and the speed of approach.
 */
#include "feedback/LightFlicker.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace feedback {

namespace {

constexpr float kMinRandomSpeed = 10.0f;
constexpr float kMaxRandomSpeed = 40.0f;

}  // namespace

void LightFlicker::OnFirstFrame() {
    light_ = Object().GetComponent<platform::Light>();
    if (light_) {
        startIntensity_ = light_->intensity;
        startRange_ = light_->range;
    }
    startPos_ = GetTransform().Position();
    Randomize();
}

void LightFlicker::Randomize() {
    platform::Random& random = GetEngine().GetRandom();
    targetValue_ = random.InsideUnitSphere();
    randomSpeed_ = random.Range(kMinRandomSpeed, kMaxRandomSpeed) * speed;
}

void LightFlicker::OnTick() {
    if (platform::Distance(currentValue_, targetValue_) < kRetargetDistance) {
        Randomize();
    }
    // Capped at 1 so that a long frame lands on the target instead of passing it: 0.05 s at speed
    // 40 gives 2, cut to 1.
    const float step = std::clamp(GetEngine().GetTime().DeltaTime() * randomSpeed_, 0.0f, 1.0f);
    currentValue_ = platform::Lerp(currentValue_, targetValue_, step);
    if (light_) {
        light_->intensity = startIntensity_ + amountIntensity * currentValue_.x;
        light_->range = startRange_ + amountRange * currentValue_.y;
    }
    GetTransform().SetPosition(startPos_ + currentValue_ * amountPos);
}

}  // namespace feedback
