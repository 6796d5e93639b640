/*
 * Mixes notes and noise into one float buffer, adding each to what is already there, so sounds may
 * overlap in time. Tone and Noise turn seconds into sample positions through Index and make room
 * with Grow before they write. Take then scales the whole, fades its end and hands the buffer
 * over, while the random state runs on into the next sound.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

constexpr float kTwoPi = 6.2831853f;

}  // namespace

void Synth::Tone(float start, float duration, float from, float to, Wave wave, float gain,
                 float attack) {
    const std::size_t first = Index(start);
    const std::size_t count = Index(duration);
    Grow(first + count);
    float phase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate_;
        const float along = t / duration;
        const float freq = from + (to - from) * along;
        // The phase is summed in cycles, sample by sample, so a gliding frequency bends the wave
        // without a jump. Dropping the whole part keeps it within 0 to 1, the range the triangle
        // needs.
        phase += freq / rate_;
        phase -= std::floor(phase);
        const float env = std::min(1.0f, t / attack) * std::exp(-6.9f * along);
        out_[first + i] += Sample(wave, phase) * env * gain;
    }
}

void Synth::Noise(float start, float duration, float brightness, float gain, bool swell) {
    const std::size_t first = Index(start);
    const std::size_t count = Index(duration);
    Grow(first + count);
    float low = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float along = static_cast<float>(i) / static_cast<float>(count);
        low += (Random() - low) * brightness;
        const float env = swell ? std::sin(along * 3.14159265f) : std::exp(-6.0f * along);
        out_[first + i] += low * env * gain;
    }
}

std::vector<float> Synth::Take() {
    float peak = 0.0f;
    for (float s : out_) {
        peak = std::max(peak, std::fabs(s));
    }
    // Silence has no peak to divide by and stays as it is.
    if (peak > 0.0f) {
        for (float& s : out_) {
            s *= 0.8f / peak;
        }
    }
    // A few milliseconds of fade so no sound ends in a click.
    const std::size_t tail = std::min(out_.size(), Index(0.005f));
    for (std::size_t i = 0; i < tail; ++i) {
        // Counts back from the end: the last sample is multiplied by 0.
        out_[out_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(tail);
    }
    return std::exchange(out_, {});
}

std::size_t Synth::Index(float seconds) const {
    return static_cast<std::size_t>(std::max(0.0f, seconds) * rate_);
}

void Synth::Grow(std::size_t n) {
    if (out_.size() < n) {
        out_.resize(n, 0.0f);
    }
}

float Synth::Sample(Wave wave, float phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(phase * kTwoPi);
        case Wave::Triangle:
            // Phase 0 gives -1, 0.25 gives 0 and 0.5 gives 1.
            return 1.0f - 4.0f * std::fabs(phase - 0.5f);
        case Wave::Square:
            // Three odd harmonics: square enough to be bright, soft enough not to buzz.
            return (std::sin(phase * kTwoPi) + std::sin(3.0f * phase * kTwoPi) / 3.0f +
                    std::sin(5.0f * phase * kTwoPi) / 5.0f) *
                   0.8f;
    }
    return 0.0f;
}

float Synth::Random() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The upper 24 bits, 0 to 16777215, over 8388608 give 0 to just under 2, so the result runs
    // from -1 to just below 1.
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
}

}  // namespace platform
