#include "app/HeadlessRunner.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace app {

HeadlessRunner::HeadlessRunner(Options options, SceneRegistration registerScenes)
    : options_(std::move(options)),
      store_(platform::PreferenceStore::Open(options_.storePath, options_.writing)),
      clock_(options_.today),
      host_({store_, clock_, haptics_, audio_, options_.seed}, std::move(registerScenes)) {}

void HeadlessRunner::Relaunch() {
    // What a new process finds: the storage, not this one's memory. Between frames nothing is
    // pending unless a caller wrote directly, which a closing app would still have saved. The
    // store object stays the same one, so the host's services still name it.
    store_.Flush();
    store_ = platform::PreferenceStore::Open(options_.storePath, options_.writing);
    Launch();
}

void HeadlessRunner::Frames(int count) {
    const int bounded = std::min(count, kMaxFramesPerCall);
    for (int i = 0; i < bounded && !host_.QuitRequested(); ++i) {
        host_.Frame(kFrameSeconds);
    }
}

void HeadlessRunner::Step(float elapsedSeconds) {
    host_.Frame(elapsedSeconds);
}

void HeadlessRunner::Seconds(float seconds) {
    // Clamped before the conversion: a float count past the int range does not convert.
    const float bounded = std::clamp(seconds, 0.0f, static_cast<float>(kMaxSecondsPerCall));
    if (!std::isnan(bounded)) {
        Frames(static_cast<int>(std::lround(bounded / kFrameSeconds)));
    }
}

}  // namespace app
