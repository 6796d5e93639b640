#pragma once

#include <map>
#include <string>
#include <string_view>

namespace platform {

// Where the game's sounds are heard: the host's sound card (SDL on desktop, the page's audio
// in the browser) playing the sounds of a bank handed to it, mixed by our Mixer. Called on the
// main thread, once a frame at most for the volume and for each started sound.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts the named sound; a name the output's bank does not know plays the bank's fallback.
    virtual void Play(std::string_view sound) = 0;
    // The global volume, 0 (mute) to 1.
    virtual void SetVolume(float volume) = 0;
    // Holds the output while the game is paused, so nothing drones on in the background.
    virtual void SetPaused(bool paused) = 0;
};

// Headless stand-in and test double: plays nothing, and counts by name what it was asked to
// play.
class RecordingAudioOutput : public AudioOutput {
public:
    void Play(std::string_view sound) override {
        auto it = plays_.find(sound);
        if (it == plays_.end()) {
            it = plays_.emplace(std::string(sound), 0).first;
        }
        ++it->second;
    }
    void SetVolume(float volume) override { volume_ = volume; }
    void SetPaused(bool paused) override { paused_ = paused; }

    const std::map<std::string, int, std::less<>>& Plays() const { return plays_; }
    float Volume() const { return volume_; }
    bool Paused() const { return paused_; }

private:
    std::map<std::string, int, std::less<>> plays_;
    float volume_ = 1.0f;
    bool paused_ = false;
};

}  // namespace platform
