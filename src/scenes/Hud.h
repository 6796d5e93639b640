#pragma once

#include <array>

namespace platform {
class Image;
class SceneObject;
class TextLabel;
class World;
}  // namespace platform

namespace scenes {

// The head-up display's parts that the level manager fills. Every pointer is set and stays
// valid for the life of the scene.
struct Hud {
    // "LevelText", top centre.
    platform::TextLabel* levelText = nullptr;
    // "CoinsText" in the coin counter at the top right, and "WonCoinsText" under it ("+N"
    // while a reward is paid out).
    platform::TextLabel* coinsText = nullptr;
    platform::TextLabel* wonCoinsText = nullptr;
    // "CoinIcon", the icon flying coins land on (bumped on each arrival).
    platform::SceneObject* coinIcon = nullptr;
    // "KeyCounter" at the top left, the key indicator flying keys land on, with its three
    // icons "KeyIcon0".."KeyIcon2".
    platform::Image* keyCounter = nullptr;
    std::array<platform::Image*, 3> keyIcons{};
    // "FlyingRewards": flying coins and keys are created under it and burst from its spot.
    platform::SceneObject* flyingRewards = nullptr;
    // "InputBlocker": covers everything and takes every touch; inactive.
    platform::Image* inputBlocker = nullptr;
};

// Sprites of the key icons: a held key, and the empty slot they show otherwise.
inline constexpr const char* kKeySprite = "key";
inline constexpr const char* kKeySlotSprite = "ring";

// Adds the head-up display under the game's canvas: the counters along the top, the layer of
// flying icons and, last and so on top of everything, the input blocker. Call it after every
// panel of the canvas, so the counters show above them.
Hud BuildHud(platform::World& world, platform::SceneObject& canvas);

}  // namespace scenes
