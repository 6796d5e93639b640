#include "app/HeadlessRunner.h"

#include <cmath>
#include <utility>

namespace app {

HeadlessRunner::HeadlessRunner(Options options, SceneRegistration registerScenes)
    : options_(std::move(options)),
      store_(platform::PreferenceStore::Open(options_.storePath)),
      clock_(options_.today),
      host_({store_, clock_, haptics_, audio_, options_.seed}, std::move(registerScenes)) {}

void HeadlessRunner::Frames(int count) {
    for (int i = 0; i < count && !host_.QuitRequested(); ++i) {
        host_.Frame(kFrameSeconds);
    }
}

void HeadlessRunner::Seconds(float seconds) {
    Frames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

}  // namespace app
