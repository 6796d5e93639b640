#include "platform/web/WebAudioOutput.h"

#include <algorithm>

extern "C" {
// From WebAudio.js. Open makes the page's audio context and returns its sample rate, 0 where
// there is none; Start connects the node that calls `mix` for samples in `buffer`.
int BrWebAudioOpen();
void BrWebAudioStart(void (*mix)(void*, int), void* self, float* buffer, int maxFrames);
void BrWebAudioSetPaused(int paused);
void BrWebAudioClose();
}

namespace platform::web {

std::unique_ptr<WebAudioOutput> WebAudioOutput::Open(SoundSet sounds, std::string& error) {
    // The bank is made for the device's rate, known only once the context exists.
    const int rate = BrWebAudioOpen();
    if (rate <= 0) {
        error = "this browser has no Web Audio";
        return nullptr;
    }
    std::unique_ptr<WebAudioOutput> out(new WebAudioOutput(sounds, rate));
    BrWebAudioStart(&WebAudioOutput::Mix, out.get(), out->buffer_.data(), kMaxFrames);
    return out;
}

WebAudioOutput::WebAudioOutput(SoundSet sounds, int sampleRate)
    : bank_(sounds, sampleRate), buffer_(static_cast<std::size_t>(kMaxFrames * kChannels)) {}

WebAudioOutput::~WebAudioOutput() {
    BrWebAudioClose();
}

void WebAudioOutput::Play(std::string_view sound) {
    mixer_.Play(bank_.Find(sound));
}

void WebAudioOutput::SetPaused(bool paused) {
    BrWebAudioSetPaused(paused ? 1 : 0);
}

void WebAudioOutput::Mix(void* self, int frames) {
    auto& out = *static_cast<WebAudioOutput*>(self);
    const auto count = static_cast<std::size_t>(std::clamp(frames, 0, kMaxFrames));
    out.mixer_.Mix(out.buffer_.data(), count, kChannels, out.volume_);
}

}  // namespace platform::web
