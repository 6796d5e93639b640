/*
 * Synthesises each recipe once, then keeps the results sorted so that names are found by binary
 * search. Find always returns a sound, falling back if needed, while Knows tells whether the name
 * itself exists.
 */
#include "platform/audio/SoundBank.h"

#include <algorithm>

namespace platform {

SoundBank::SoundBank(SoundSet sounds, int sampleRate) {
    const int rate = std::max(sampleRate, 8000);
    for (const SoundRecipe& recipe : sounds.recipes) {
        Synth synth(rate);
        recipe.make(synth);
        sounds_.push_back({recipe.name, synth.Take()});
    }
    std::sort(sounds_.begin(), sounds_.end(),
              [](const Sound& a, const Sound& b) { return a.name < b.name; });
    // Looked up after the sort, which moves elements and would leave an earlier pointer on the
    // wrong sound.
    fallback_ = sounds.fallback ? Lookup(sounds.fallback) : nullptr;
}

const SoundBank::Sound* SoundBank::Lookup(std::string_view name) const {
    auto it = std::lower_bound(sounds_.begin(), sounds_.end(), name,
                               [](const Sound& s, std::string_view n) { return s.name < n; });
    // lower_bound stops at the first name not less than the one sought, so a missing name can land
    // on its neighbour.
    return it != sounds_.end() && it->name == name ? &*it : nullptr;
}

const SoundBank::Sound& SoundBank::Find(std::string_view name) const {
    static const Sound kSilence;
    if (const Sound* s = Lookup(name)) {
        return *s;
    }
    return fallback_ ? *fallback_ : kSilence;
}

bool SoundBank::Knows(std::string_view name) const {
    return Lookup(name) != nullptr;
}

}  // namespace platform
