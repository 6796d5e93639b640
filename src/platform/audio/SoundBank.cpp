#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace platform {

namespace {

constexpr float kTwoPi = 6.2831853f;

enum class Wave { Sine, Triangle, Square };

// Writes sounds into one buffer note by note. Times in seconds, frequencies in hertz.
class Synth {
public:
    explicit Synth(int rate) : rate_(static_cast<float>(rate)) {}

    // A note gliding from `from` to `to`, rising in `attack` seconds and dying away
    // exponentially (to about 1/1000 at its end).
    void Tone(float start, float duration, float from, float to, Wave wave, float gain,
              float attack = 0.004f) {
        const std::size_t first = Index(start);
        const std::size_t count = Index(duration);
        Grow(first + count);
        float phase = 0.0f;
        for (std::size_t i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / rate_;
            const float along = t / duration;
            const float freq = from + (to - from) * along;
            phase += freq / rate_;
            phase -= std::floor(phase);
            const float env = std::min(1.0f, t / attack) * std::exp(-6.9f * along);
            out_[first + i] += Sample(wave, phase) * env * gain;
        }
    }

    // Noise through a one-pole low-pass: `brightness` 0 (dull) to 1 (hiss). Swells when
    // `swell`, else dies away.
    void Noise(float start, float duration, float brightness, float gain, bool swell) {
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

    std::vector<float> Take() {
        float peak = 0.0f;
        for (float s : out_) {
            peak = std::max(peak, std::fabs(s));
        }
        if (peak > 0.0f) {
            for (float& s : out_) {
                s *= 0.8f / peak;
            }
        }
        // A few milliseconds of fade so no sound ends in a click.
        const std::size_t tail = std::min(out_.size(), Index(0.005f));
        for (std::size_t i = 0; i < tail; ++i) {
            out_[out_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(tail);
        }
        return std::move(out_);
    }

private:
    std::size_t Index(float seconds) const {
        return static_cast<std::size_t>(std::max(0.0f, seconds) * rate_);
    }
    void Grow(std::size_t n) {
        if (out_.size() < n) {
            out_.resize(n, 0.0f);
        }
    }
    static float Sample(Wave wave, float phase) {
        switch (wave) {
            case Wave::Sine:
                return std::sin(phase * kTwoPi);
            case Wave::Triangle:
                return 1.0f - 4.0f * std::fabs(phase - 0.5f);
            case Wave::Square:
                // Three odd harmonics: square enough to be bright, soft enough not to buzz.
                return (std::sin(phase * kTwoPi) + std::sin(3.0f * phase * kTwoPi) / 3.0f +
                        std::sin(5.0f * phase * kTwoPi) / 5.0f) *
                       0.8f;
        }
        return 0.0f;
    }
    float Random() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

    float rate_;
    std::vector<float> out_;
    uint32_t state_ = 0x1234567u;
};

std::vector<float> Make(std::string_view name, int rate) {
    Synth s(rate);
    if (name == "pop") {
        s.Tone(0.0f, 0.09f, 900.0f, 260.0f, Wave::Sine, 1.0f, 0.002f);
        s.Noise(0.0f, 0.02f, 0.5f, 0.2f, false);
    } else if (name == "click") {
        s.Tone(0.0f, 0.03f, 1500.0f, 1100.0f, Wave::Triangle, 0.8f, 0.001f);
        s.Noise(0.0f, 0.006f, 0.9f, 0.4f, false);
    } else if (name == "chime") {
        s.Tone(0.0f, 0.45f, 1320.0f, 1320.0f, Wave::Sine, 0.7f);
        s.Tone(0.0f, 0.3f, 1980.0f, 1980.0f, Wave::Sine, 0.35f);
        s.Tone(0.0f, 0.2f, 2640.0f, 2640.0f, Wave::Sine, 0.15f);
    } else if (name == "coin") {
        s.Tone(0.0f, 0.08f, 988.0f, 988.0f, Wave::Square, 0.6f);
        s.Tone(0.07f, 0.3f, 1319.0f, 1319.0f, Wave::Square, 0.6f);
    } else if (name == "key") {
        s.Tone(0.0f, 0.09f, 784.0f, 784.0f, Wave::Triangle, 0.7f);
        s.Tone(0.07f, 0.09f, 988.0f, 988.0f, Wave::Triangle, 0.7f);
        s.Tone(0.14f, 0.35f, 1175.0f, 1175.0f, Wave::Triangle, 0.7f);
        s.Tone(0.14f, 0.35f, 2350.0f, 2350.0f, Wave::Sine, 0.2f);
    } else if (name == "whoosh") {
        s.Noise(0.0f, 0.35f, 0.15f, 1.0f, true);
        s.Noise(0.05f, 0.25f, 0.4f, 0.3f, true);
    } else if (name == "thud") {
        s.Tone(0.0f, 0.18f, 140.0f, 55.0f, Wave::Sine, 1.0f, 0.002f);
        s.Noise(0.0f, 0.05f, 0.2f, 0.5f, false);
    } else if (name == "praise") {
        const float notes[] = {523.0f, 659.0f, 784.0f, 1047.0f};
        for (int i = 0; i < 4; ++i) {
            s.Tone(0.06f * static_cast<float>(i), i == 3 ? 0.3f : 0.1f, notes[i], notes[i],
                   Wave::Square, 0.5f);
        }
    } else if (name == "win") {
        const float notes[] = {523.0f, 659.0f, 784.0f, 1047.0f};
        for (int i = 0; i < 4; ++i) {
            s.Tone(0.12f * static_cast<float>(i), i == 3 ? 0.8f : 0.16f, notes[i], notes[i],
                   Wave::Square, 0.5f);
            s.Tone(0.12f * static_cast<float>(i), i == 3 ? 0.8f : 0.16f, notes[i] * 0.5f,
                   notes[i] * 0.5f, Wave::Triangle, 0.35f);
        }
    } else if (name == "chest") {
        s.Noise(0.0f, 0.12f, 0.1f, 0.6f, false);
        s.Tone(0.05f, 0.25f, 500.0f, 1600.0f, Wave::Triangle, 0.5f);
        s.Tone(0.2f, 0.5f, 1760.0f, 1760.0f, Wave::Sine, 0.5f);
        s.Tone(0.26f, 0.45f, 2217.0f, 2217.0f, Wave::Sine, 0.35f);
    } else if (name == "fail") {
        s.Tone(0.0f, 0.18f, 392.0f, 380.0f, Wave::Triangle, 0.8f);
        s.Tone(0.16f, 0.4f, 262.0f, 240.0f, Wave::Triangle, 0.8f);
    } else {
        s.Tone(0.0f, 0.06f, 880.0f, 880.0f, Wave::Square, 0.6f);
    }
    return s.Take();
}

constexpr std::string_view kNames[] = {"blip", "chest", "chime",  "click", "coin",   "fail",
                                       "key",  "pop",   "praise", "thud",  "whoosh", "win"};

}  // namespace

SoundBank::SoundBank(int sampleRate) : sampleRate_(std::max(sampleRate, 8000)) {
    for (std::string_view name : kNames) {
        sounds_.push_back({std::string(name), Make(name, sampleRate_)});
    }
    std::sort(sounds_.begin(), sounds_.end(),
              [](const Sound& a, const Sound& b) { return a.name < b.name; });
}

const SoundBank::Sound& SoundBank::Find(std::string_view name) const {
    auto it = std::lower_bound(sounds_.begin(), sounds_.end(), name,
                               [](const Sound& s, std::string_view n) { return s.name < n; });
    if (it != sounds_.end() && it->name == name) {
        return *it;
    }
    return Find("blip");
}

bool SoundBank::Knows(std::string_view name) const {
    auto it = std::lower_bound(sounds_.begin(), sounds_.end(), name,
                               [](const Sound& s, std::string_view n) { return s.name < n; });
    return it != sounds_.end() && it->name == name;
}

}  // namespace platform
