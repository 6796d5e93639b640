/*
 * Plays mono sounds through a fixed set of voices, adding them into one interleaved buffer. Play
 * fills a voice, Mix moves its position forward and frees it when the samples run out, so a voice
 * in use has at least one sample left between calls.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>

namespace platform {

void Mixer::Play(const SoundBank::Sound& sound, float gain) {
    if (sound.samples.empty()) {
        return;
    }
    Voice* chosen = &voices_[0];
    std::size_t leastLeft = static_cast<std::size_t>(-1);
    for (Voice& v : voices_) {
        if (!v.sound) {
            chosen = &v;
            break;
        }
        // Cannot wrap below zero, as Mix frees a voice once its position reaches the end. With 400
        // and 9000 samples left, the voice with 400 is replaced.
        const std::size_t left = v.sound->samples.size() - v.position;
        if (left < leastLeft) {
            leastLeft = left;
            chosen = &v;
        }
    }
    *chosen = {&sound, 0, gain};
}

void Mixer::Mix(float* out, std::size_t frames, int channels, float volume) {
    // A channel count of zero or less is treated as mono.
    const std::size_t width = static_cast<std::size_t>(std::max(channels, 1));
    std::fill(out, out + frames * width, 0.0f);
    const float level = std::clamp(volume, 0.0f, 1.0f);
    for (Voice& v : voices_) {
        if (!v.sound) {
            continue;
        }
        const std::vector<float>& s = v.sound->samples;
        const std::size_t n = std::min(frames, s.size() - v.position);
        const float g = v.gain * level;
        for (std::size_t f = 0; f < n; ++f) {
            const float sample = s[v.position + f] * g;
            for (std::size_t c = 0; c < width; ++c) {
                out[f * width + c] += sample;
            }
        }
        v.position += n;
        if (v.position >= s.size()) {
            v = {};
        }
    }
    for (std::size_t i = 0; i < frames * width; ++i) {
        // A rational soft clip: straight near zero, bending smoothly to +-1 at +-3.
        const float x = std::clamp(out[i], -3.0f, 3.0f);
        // A sum of 1.0 becomes 28/36, about 0.78, and 3.0 becomes exactly 1. Without the clamp
        // above, the curve would pass 1 for larger sums.
        out[i] = std::clamp(x * (27.0f + x * x) / (27.0f + 9.0f * x * x), -1.0f, 1.0f);
    }
}

std::size_t Mixer::ActiveVoices() const {
    return static_cast<std::size_t>(std::count_if(
        voices_.begin(), voices_.end(), [](const Voice& v) { return v.sound != nullptr; }));
}

}  // namespace platform
