#include "feedback/KeyExplosionBehaviour.h"

#include "feedback/CoinExplosionBehaviour.h"
#include "flow/LevelManager.h"
#include "flow/ProgressKeys.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SoundEmitter.h"
#include "platform/World.h"

namespace feedback {

void KeyExplosionBehaviour::InitExplosionKey(flow::LevelManager& levelManager, int32_t valueKeys,
                                             platform::ObjectHandle destination) {
    valueKeys_ = valueKeys;
    levelManager_ = &levelManager;
    targetTransform_ = destination;
    platform::Random& random = GetEngine().GetRandom();
    const float spread = CoinExplosionBehaviour::kBurstSpread;
    const float a = random.Range(-spread, spread);
    const float b = random.Range(-spread, spread);
    firstTargetRandom_ = GetTransform().Position() + platform::Vec3{a, b, 0.0f};
    const float s = random.Range(0.5f, 1.0f);
    GetTransform().SetLocalScale({s, s, s});
}

void KeyExplosionBehaviour::OnTick() {
    if (isArrived_) {
        return;
    }
    platform::Transform& t = GetTransform();
    const float dt = GetEngine().GetTime().DeltaTime();
    const float precision = CoinExplosionBehaviour::kPrecision;
    if (CoinExplosionBehaviour::AlmostEqual(t.Position(), firstTargetRandom_, precision)) {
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
    if (!CoinExplosionBehaviour::AlmostEqual(t.Position(), target.Position(), precision)) {
        return;
    }
    isArrived_ = true;
    // The counter makes the sound: the icon is gone before the frame's sounds are collected.
    if (auto* landing = target.Object().GetComponent<platform::SoundEmitter>()) {
        landing->Play();
    }
    if (levelManager_) {
        levelManager_->UpdateKeys(valueKeys_, false);
    }
    if (target.LocalScale().x <= CoinExplosionBehaviour::kMaxBump) {
        target.SetLocalScale(target.LocalScale() * CoinExplosionBehaviour::kBumpFactor);
    }
    if (GetEngine().GetStore().ReadInt(flow::keys::kVibration) == 1) {
        GetEngine().GetHaptics().Pulse(platform::HapticPulse::Short);
    }
    GetEngine().GetWorld().Destroy(Object());
}

}  // namespace feedback
