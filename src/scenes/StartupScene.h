#pragma once

namespace platform {
class World;
}

namespace scenes {

// The start-up scene, build index 0: the loading step that switches vibration and the
// tutorial hands on and moves on to the game scene, and the sound switch, which lives for
// the whole launch (sound on at first).
void BuildStartupScene(platform::World& world);

}  // namespace scenes
