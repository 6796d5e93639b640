#include "app/HeadlessRunner.h"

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

void HeadlessRunner::Frames(int count) {
    for (int i = 0; i < count && !engine_->QuitRequested(); ++i) {
        engine_->Frame(kFrameSeconds);
    }
}

void HeadlessRunner::Seconds(float seconds) {
    Frames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

}  // namespace app
