#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AudioOutput.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"
#include "platform/audio/SoundRecipe.h"

namespace platform::web {

// The page's sound: our Mixer feeds a Web Audio output node (src/platform/web/WebAudio.js)
// that pulls a block of samples whenever it needs one, on the page's main thread like the
// game. Browsers start a page's audio only after the player touched it: the output waits for
// the first touch, click or key, and plays from then on.
class WebAudioOutput : public AudioOutput {
public:
    // Plays `sounds`, made for the device's sample rate. Null, with the reason in `error`,
    // where the browser has no Web Audio.
    static std::unique_ptr<WebAudioOutput> Open(SoundSet sounds, std::string& error);

    WebAudioOutput(const WebAudioOutput&) = delete;
    WebAudioOutput& operator=(const WebAudioOutput&) = delete;
    ~WebAudioOutput() override;

    void Play(std::string_view sound) override;
    void SetVolume(float volume) override { volume_ = volume; }
    void SetPaused(bool paused) override;

private:
    static constexpr int kChannels = 2;
    static constexpr int kMaxFrames = 4096;

    WebAudioOutput(SoundSet sounds, int sampleRate);
    // Called by the output node for `frames` frames of interleaved stereo in buffer_.
    static void Mix(void* self, int frames);

    SoundBank bank_;
    Mixer mixer_;
    std::vector<float> buffer_;
    float volume_ = 1.0f;
};

}  // namespace platform::web
