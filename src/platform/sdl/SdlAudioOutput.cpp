/*
 * Opens an audio device that pulls its sound: SDL runs Callback on its own thread for each buffer,
 * and the mixer fills it. Play looks a name up in the bank and starts it on that same mixer under
 * the device lock. The volume crosses threads as an atomic instead, so setting it takes no lock.
 */
#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>

namespace platform::sdl {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(SoundSet sounds, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(sounds));
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    // About 10 ms a buffer: a tap and its pop feel simultaneous.
    wanted.samples = 512;
    wanted.callback = &SdlAudioOutput::Callback;
    // Callback gets this raw pointer, which stays valid when the unique_ptr is returned because
    // the object itself doesn't move.
    wanted.userdata = out.get();
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts, so the mixer always sees the format it was made for.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (out->device_ == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        // device_ is still 0, so the destructor skips its own quit and the subsystem is released
        // once.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_) {
        // Closing ends the callbacks before the mixer and bank they use are destroyed.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::Play(std::string_view sound) {
    const SoundBank::Sound& s = bank_.Find(sound);
    SDL_LockAudioDevice(device_);
    mixer_.Play(s);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOutput::SetPaused(bool paused) {
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    // A frame is one float per channel, 8 bytes in stereo, so 4096 bytes make 512 frames.
    const auto frames = static_cast<std::size_t>(bytes) / (sizeof(float) * kChannels);
    out->mixer_.Mix(reinterpret_cast<float*>(stream), frames, kChannels,
                    out->volume_.load(std::memory_order_relaxed));
}

}  // namespace platform::sdl
