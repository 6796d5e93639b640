#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/AudioOutput.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"

namespace platform::sdl {

// The sound card: plays the bank's sounds through a Mixer on SDL's audio thread, at the volume
// last set (the game's global volume, 0 mutes). Initialises SDL's audio subsystem itself.
class SdlAudioOutput : public AudioOutput {
public:
    // Null, with the reason in `error`, where there is no audio device; the game then plays on
    // without sound. The sounds are synthesised at the device's rate on opening.
    static std::unique_ptr<SdlAudioOutput> Open(SoundSet sounds, std::string& error);

    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;
    ~SdlAudioOutput() override;

    void Play(std::string_view sound) override;
    void SetVolume(float volume) override { volume_.store(volume, std::memory_order_relaxed); }
    void SetPaused(bool paused) override;

private:
    static constexpr int kSampleRate = 48000;
    static constexpr int kChannels = 2;

    explicit SdlAudioOutput(SoundSet sounds) : bank_(sounds, kSampleRate) {}
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    SoundBank bank_;
    Mixer mixer_;
    std::atomic<float> volume_{1.0f};
};

}  // namespace platform::sdl
