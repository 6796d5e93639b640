/*
 * Launch picks the burst point and size, and OnTick then flies the icon in two legs, first to that
 * point and then to the counter. The derived class supplies OnArrive and can call BumpCounter from
 * it.
 */
#include "feedback/RewardFlight.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SoundEmitter.h"

namespace feedback {

bool RewardFlight::AlmostEqual(platform::Vec3 first, platform::Vec3 second, float precision) {
    return std::fabs(first.x - second.x) <= precision &&
           std::fabs(first.y - second.y) <= precision && std::fabs(first.z - second.z) <= precision;
}

void RewardFlight::Launch(platform::ObjectHandle destination) {
    targetTransform_ = destination;
    platform::Random& random = GetEngine().GetRandom();
    const float a = random.Range(-kBurstSpread, kBurstSpread);
    const float b = random.Range(-kBurstSpread, kBurstSpread);
    firstTargetRandom_ = GetTransform().Position() + platform::Vec3{a, b, 0.0f};
    const float s = random.Range(0.5f, 1.0f);
    GetTransform().SetLocalScale({s, s, s});
}

void RewardFlight::BumpCounter(platform::Transform& counter) {
    // The limit is tested before growing, so the scale can end above it: 1, 1.2, 1.44, 1.728, then
    // no more.
    if (counter.LocalScale().x <= kMaxBump) {
        counter.SetLocalScale(counter.LocalScale() * kBumpFactor);
    }
}

void RewardFlight::OnTick() {
    if (isArrived_) {
        return;
    }
    platform::Transform& t = GetTransform();
    const float dt = GetEngine().GetTime().DeltaTime();
    // The flag stays set once the icon is within tolerance, so homing away from the burst point
    // does not send it back. The same tick goes on to the homing leg.
    if (AlmostEqual(t.Position(), firstTargetRandom_, kPrecision)) {
        firstTargetReached_ = true;
    }
    if (!firstTargetReached_) {
        t.SetPosition(platform::MoveTowards(t.Position(), firstTargetRandom_, speed1 * dt));
        return;
    }
    if (!targetTransform_) {
        return;
    }
    platform::Transform& target = targetTransform_->GetTransform();
    t.SetPosition(platform::MoveTowards(t.Position(), target.Position(), speed2 * dt));
    // Tested after the move, so the icon lands in the tick that brings it within 10 units on each
    // axis.
    if (!AlmostEqual(t.Position(), target.Position(), kPrecision)) {
        return;
    }
    // Set before OnArrive, which may give up the icon.
    isArrived_ = true;
    // The counter makes the sound: the icon is gone before the frame's sounds are collected.
    if (auto* landing = target.Object().GetComponent<platform::SoundEmitter>()) {
        landing->Play();
    }
    OnArrive(target);
}

}  // namespace feedback
