#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/HostServices.h"
#include "platform/audio/SoundEmitterTracker.h"
#include "platform/render/ParticleField.h"

namespace app {

// The one frame every host runs: it owns the engine, the particles and the sound tracking, and
// steps them together. The host feeds touches into Engine().GetTouch() before a frame and draws
// Engine().GetWorld() with Particles() after it; nothing here knows a window, a GL context or
// a sound card.
class AppHost {
public:
    // Registers the scenes into an engine; called at every launch.
    using SceneRegistration = std::function<void(platform::Engine&)>;

    AppHost(platform::HostServices services, SceneRegistration registerScenes);
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;
    ~AppHost();

    // Starts the app on a new engine over the same services (the previous one, if any, is
    // closed first), loading build index 0 in the next frame. Particles and sound tracking
    // forget the previous engine.
    void Launch();

    // One frame of `elapsedSeconds`: the engine's frame, then the particles' step, then the
    // sounds started in it go to the audio output at the game's volume. Does nothing while
    // paused or once the game asked to quit.
    void Frame(float elapsedSeconds);

    // Holds the game: no frame advances and the audio output is paused. The host lifts its
    // fingers and restarts its frame timing on resume, so the next step is not the whole pause.
    void SetPaused(bool paused);
    // Sends the sounds to another output from now on (one opened once the first frame shows,
    // say); it gets the game's volume and pause at once. It must outlive its use.
    void SetAudioOutput(platform::AudioOutput& audio);
    bool Paused() const { return paused_; }
    bool QuitRequested() const { return engine_->QuitRequested(); }

    platform::Engine& Engine() { return *engine_; }
    const platform::ParticleField& Particles() const { return particles_; }

private:
    void PlayStartedSounds();

    platform::HostServices services_;
    platform::AudioOutput* audio_;
    SceneRegistration registerScenes_;
    std::unique_ptr<platform::Engine> engine_;
    platform::ParticleField particles_;
    platform::SoundEmitterTracker sounds_;
    std::vector<std::string_view> startedSounds_;
    float volumeSent_ = -1.0f;
    bool paused_ = false;
};

}  // namespace app
