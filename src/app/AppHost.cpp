/*
 * Runs one game at a time over services that outlive it. A launch replaces the engine and clears
 * what followed the old one; a frame advances the engine first, because the particles and the
 * sound tracking read the world it leaves behind.
 */
#include "app/AppHost.h"

#include <utility>

#include "platform/AudioOutput.h"

namespace app {

AppHost::AppHost(platform::HostServices services, SceneRegistration registerScenes)
    : services_(services), audio_(&services.audio), registerScenes_(std::move(registerScenes)) {
    Launch();
}

AppHost::~AppHost() = default;

void AppHost::Launch() {
    particles_.Reset();
    sounds_.Reset();
    // The old game lets go of the store before the new one reads it.
    engine_.reset();
    engine_ = std::make_unique<platform::Engine>(platform::EngineServices{
        services_.store, services_.clock, services_.haptics, services_.seed});
    if (registerScenes_) {
        registerScenes_(*engine_);
    }
    if (engine_->SceneCount() > 0) {
        engine_->LoadScene(0);
    }
}

void AppHost::Frame(float elapsedSeconds) {
    if (paused_ || engine_->QuitRequested()) {
        return;
    }
    engine_->Frame(elapsedSeconds);
    // Steps by the engine's own delta time, not by the elapsed time passed in.
    particles_.Step(engine_->GetWorld(), engine_->GetTime().DeltaTime());
    PlayStartedSounds();
}

void AppHost::SetPaused(bool paused) {
    if (paused == paused_) {
        return;
    }
    paused_ = paused;
    audio_->SetPaused(paused);
}

void AppHost::SetAudioOutput(platform::AudioOutput& audio) {
    audio_ = &audio;
    audio_->SetPaused(paused_);
    // Remembering the volume sent here keeps the next frame from sending it again.
    volumeSent_ = engine_->AudioVolume();
    audio_->SetVolume(volumeSent_);
}

void AppHost::PlayStartedSounds() {
    startedSounds_.clear();
    sounds_.Poll(engine_->GetWorld(), startedSounds_);
    // The volume goes out only when it changed, and before the sounds, so they start at the new
    // level.
    if (engine_->AudioVolume() != volumeSent_) {
        volumeSent_ = engine_->AudioVolume();
        audio_->SetVolume(volumeSent_);
    }
    for (std::string_view sound : startedSounds_) {
        audio_->Play(sound);
    }
}

}  // namespace app
