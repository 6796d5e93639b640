#pragma once

#include <span>

#include "platform/render/SpriteArt.h"

namespace scenes {

// The game's painted pictures, sorted by name, for the renderer's sprite atlas: "arrow_right",
// "bolt", "burger", "calendar", "check", "chest", "chest_open", "close", "coin", "coins",
// "gift", "glow", "hand", "home", "key", "lock", "play", "restart", "ring", "speaker",
// "speaker_off", "star", "tap_zone", "vibration", "vibration_off".
std::span<const platform::SpriteArt> GamePictures();

}  // namespace scenes
