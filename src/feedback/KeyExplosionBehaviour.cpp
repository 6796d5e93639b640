/*
 * InitExplosionKey stores what the icon carries and launches it; the base class flies it and calls
 * OnArrive once.
 */
#include "feedback/KeyExplosionBehaviour.h"

#include "flow/LevelManager.h"
#include "flow/ProgressKeys.h"
#include "platform/Engine.h"
#include "platform/Haptics.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"

namespace feedback {

void KeyExplosionBehaviour::InitExplosionKey(flow::LevelManager& levelManager, int32_t valueKeys,
                                             platform::ObjectHandle destination) {
    valueKeys_ = valueKeys;
    levelManager_ = &levelManager;
    Launch(destination);
}

void KeyExplosionBehaviour::OnArrive(platform::Transform& counter) {
    // Without a level manager only the lighting of key icons is skipped; the bump, the pulse and
    // the destruction still happen.
    if (levelManager_) {
        levelManager_->LandExplosionKey(valueKeys_);
    }
    BumpCounter(counter);
    // Read on landing, so a setting changed during the flight counts.
    if (GetEngine().GetStore().ReadInt(flow::keys::kVibration) == 1) {
        GetEngine().GetHaptics().Pulse(platform::HapticPulse::Short);
    }
    GetEngine().GetWorld().Destroy(Object());
}

}  // namespace feedback
