#pragma once

namespace platform {
class SceneObject;
class World;
}  // namespace platform

namespace scenes {

// Adds the bar that tells the player when progress could not be saved or had to be restored
// ("ProgressNotice", with its panel "ProgressNoticePanel") at the foot of the screen. It takes no
// touches, so play goes on under it. Call it after every panel of the canvas, so it shows above
// them.
void BuildProgressNoticeBar(platform::World& world, platform::SceneObject& canvas);

}  // namespace scenes
