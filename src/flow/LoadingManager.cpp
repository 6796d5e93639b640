/*
 * Writes two integers to the preference store and then requests the scene after the active one,
 * with a flag making later runs return early.
 */
#include "flow/LoadingManager.h"

#include "flow/ProgressKeys.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"

namespace flow {

void LoadingManager::OnFirstFrame() {
    if (isLoading_) {
        return;
    }
    platform::Engine& engine = GetEngine();
    engine.GetStore().WriteInt(keys::kVibration, 1);
    engine.GetStore().WriteInt(keys::kTutoHand, 1);
    isLoading_ = true;
    engine.LoadScene(engine.ActiveSceneIndex() + 1);
}

}  // namespace flow
