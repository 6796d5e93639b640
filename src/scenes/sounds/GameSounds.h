#pragma once

#include "platform/audio/SoundRecipe.h"

namespace scenes {

// What a name that no recipe has plays.
inline constexpr const char* kFallbackSound = "blip";

// The game's sounds, synthesised by the audio output from these recipes: "blip", "chest",
// "chime", "click", "coin", "fail", "key", "pop", "praise", "thud", "whoosh", "win". Templates
// name them in their SoundEmitters.
platform::SoundSet GameSounds();

}  // namespace scenes
