/*
 * Turns the isSoundEnable flag into a volume of 1 or 0 and a matching picture; both public calls
 * go through Apply, which sets the volume even when the picture is gone.
 */
#include "flow/AudioManager.h"

#include "platform/Engine.h"
#include "platform/SceneObject.h"

namespace flow {

void AudioManager::OnCreate() {
    GetEngine().SetAudioVolume(0.0f);
    Object().KeepAcrossLoads();
}

void AudioManager::UpdateMuteState() {
    Apply(isSoundEnable);
}

void AudioManager::ChangeMuteState() {
    isSoundEnable = !isSoundEnable;
    Apply(isSoundEnable);
}

void AudioManager::Apply(bool soundOn) {
    GetEngine().SetAudioVolume(soundOn ? 1.0f : 0.0f);
    if (muteImage) {
        muteImage->sprite = soundOn ? soundOnSprite : soundOffSprite;
    }
}

}  // namespace flow
