#include "app/HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {

HeadlessRunner::HeadlessRunner(Options options, SceneRegistration registerScenes)
    : options_(std::move(options)),
      registerScenes_(std::move(registerScenes)),
      store_(platform::PreferenceStore::Open(options_.storePath)),
      clock_(options_.today) {
    Launch();
}

void HeadlessRunner::Launch() {
    sounds_.Reset();
    freshLaunch_ = true;
    engine_.reset();
    engine_ = std::make_unique<platform::Engine>(
        platform::EngineServices{store_, clock_, haptics_, options_.seed});
    if (registerScenes_) {
        registerScenes_(*engine_);
    }
    if (engine_->SceneCount() > 0) {
        engine_->LoadScene(0);
    }
}

void HeadlessRunner::Relaunch() {
    // The engine goes first: its objects may still refer to the store.
    engine_.reset();
    // What a new process finds: the storage, not this one's memory. Between frames nothing is
    // pending unless a caller wrote directly, which a closing app would still have saved.
    store_.Commit();
    store_ = platform::PreferenceStore::Open(options_.storePath);
    Launch();
}

void HeadlessRunner::Frames(int count) {
    const int bounded = std::min(count, kMaxFramesPerCall);
    for (int i = 0; i < bounded && !engine_->QuitRequested(); ++i) {
        RunFrame(kFrameSeconds);
    }
}

void HeadlessRunner::Step(float elapsedSeconds) {
    if (!engine_->QuitRequested()) {
        RunFrame(elapsedSeconds);
    }
}

void HeadlessRunner::RunFrame(float elapsedSeconds) {
    engine_->Frame(elapsedSeconds);
    startedSounds_.clear();
    sounds_.Poll(engine_->GetWorld(), startedSounds_);
    for (std::string_view sound : startedSounds_) {
        auto it = soundPlays_.find(sound);
        if (it == soundPlays_.end()) {
            it = soundPlays_.emplace(std::string(sound), 0).first;
        }
        ++it->second;
    }
    if (frameHook_) {
        frameHook_(*engine_, std::exchange(freshLaunch_, false));
    }
}

void HeadlessRunner::Seconds(float seconds) {
    // Clamped before the conversion: a float count past the int range does not convert.
    const float bounded = std::clamp(seconds, 0.0f, static_cast<float>(kMaxSecondsPerCall));
    if (!std::isnan(bounded)) {
        Frames(static_cast<int>(std::lround(bounded / kFrameSeconds)));
    }
}

}  // namespace app
