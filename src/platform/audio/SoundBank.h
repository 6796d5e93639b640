#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SoundRecipe.h"

namespace platform {

// A game's sounds, synthesised from their recipes when the bank is made (a few milliseconds):
// mono samples in -1..1 at the output's rate.
class SoundBank {
public:
    struct Sound {
        std::string name;
        std::vector<float> samples;
    };

    SoundBank(SoundSet sounds, int sampleRate);

    // The named sound; the set's fallback for a name the bank does not know (and an empty
    // sound when the set has no such fallback either).
    const Sound& Find(std::string_view name) const;
    bool Knows(std::string_view name) const;
    const std::vector<Sound>& Sounds() const { return sounds_; }

private:
    const Sound* Lookup(std::string_view name) const;

    // Sorted by name.
    std::vector<Sound> sounds_;
    const Sound* fallback_ = nullptr;
};

}  // namespace platform
