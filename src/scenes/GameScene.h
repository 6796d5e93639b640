#pragma once

namespace platform {
class World;
}

namespace scenes {

// The game scene, built again for every level: the stacking area with the camera, the
// managers wired to each other, and on one canvas the title screen, the win panel, the chest
// room and the daily calendar, the head-up display with the flying rewards and the input
// blocker. The sound switch of the start-up scene, when there is one, is given this scene's
// sound picture.
void BuildGameScene(platform::World& world);

}  // namespace scenes
