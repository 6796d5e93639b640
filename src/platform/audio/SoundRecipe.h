#pragma once

#include <span>

#include "platform/audio/Synth.h"

namespace platform {

// One named sound and how to synthesise it.
struct SoundRecipe {
    const char* name;
    void (*make)(Synth& synth);
};

// The sounds a game hands to its audio output: the recipes, with unique names, and the one a
// name that none of them has plays instead.
struct SoundSet {
    std::span<const SoundRecipe> recipes;
    const char* fallback;
};

}  // namespace platform
