#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The game's sounds, synthesised by our own code when the bank is made (a few milliseconds):
// mono samples in -1..1. Names are those SoundEmitter lists.
class SoundBank {
public:
    struct Sound {
        std::string name;
        std::vector<float> samples;
    };

    explicit SoundBank(int sampleRate = 48000);

    // The named sound; "blip" for a name the bank does not know.
    const Sound& Find(std::string_view name) const;
    bool Knows(std::string_view name) const;
    const std::vector<Sound>& Sounds() const { return sounds_; }

private:
    int sampleRate_;
    // Sorted by name.
    std::vector<Sound> sounds_;
};

}  // namespace platform
