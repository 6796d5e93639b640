#pragma once

#include <array>
#include <cstddef>

#include "platform/audio/SoundBank.h"

namespace platform {

// Mixes up to kVoices sounds at once into the output stream. Not thread-safe: the audio
// backend holds its device lock around Play, and Mix runs on its audio thread. Mix allocates
// nothing and never blocks.
class Mixer {
public:
    static constexpr std::size_t kVoices = 16;

    // Starts a sound; with every voice busy, the one nearest its end makes way. The sound
    // must outlive its playing (the bank's sounds do).
    void Play(const SoundBank::Sound& sound, float gain = 1.0f);
    // Overwrites `frames` frames of interleaved output with `channels` channels, every voice
    // scaled by `volume` (0 to 1) and gently limited so a pile-up never clips harshly.
    void Mix(float* out, std::size_t frames, int channels, float volume);
    std::size_t ActiveVoices() const;

private:
    struct Voice {
        const SoundBank::Sound* sound = nullptr;
        std::size_t position = 0;
        float gain = 0.0f;
    };

    std::array<Voice, kVoices> voices_{};
};

}  // namespace platform
