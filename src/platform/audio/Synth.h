#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform {

// Writes one sound into a buffer note by note, for the recipes the game hands to the audio
// output. Times in seconds from the sound's start, frequencies in hertz, gains about 0 to 1
// (the finished sound is scaled to a peak of 0.8, so only their ratios matter).
class Synth {
public:
    enum class Wave { Sine, Triangle, Square };

    explicit Synth(int sampleRate) : rate_(static_cast<float>(sampleRate)) {}

    // A note gliding from `from` to `to`, rising in `attack` seconds and dying away
    // exponentially (to about 1/1000 at its end).
    void Tone(float start, float duration, float from, float to, Wave wave, float gain,
              float attack = 0.004f);
    // Noise through a one-pole low-pass: `brightness` 0 (dull) to 1 (hiss). Swells when
    // `swell`, else dies away.
    void Noise(float start, float duration, float brightness, float gain, bool swell);

    // The sound so far, scaled to a peak of 0.8 and faded out over its last few milliseconds;
    // the synth is empty afterwards.
    std::vector<float> Take();

private:
    std::size_t Index(float seconds) const;
    void Grow(std::size_t n);
    static float Sample(Wave wave, float phase);
    float Random();

    float rate_;
    std::vector<float> out_;
    uint32_t state_ = 0x1234567u;
};

}  // namespace platform
