#include "scenes/StartupScene.h"

#include "flow/AudioManager.h"
#include "flow/LoadingManager.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "scenes/TitleScreen.h"

namespace scenes {

void BuildStartupScene(platform::World& world) {
    world.CreateObject("Loading").AddComponent<flow::LoadingManager>();

    // Here rather than in the game scene: the game scene is built again for every level, and
    // the switch must exist once per launch.
    auto& sound = world.CreateObject("SoundSwitch").AddComponent<flow::AudioManager>();
    sound.soundOnSprite = kSoundOnSprite;
    sound.soundOffSprite = kSoundOffSprite;
    sound.isSoundEnable = true;
}

}  // namespace scenes
