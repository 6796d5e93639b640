#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/FixedClock.h"
#include "platform/Haptics.h"
#include "platform/LocalDate.h"
#include "platform/PreferenceStore.h"

namespace app {

// Runs the game's scenes with no window at a fixed 60 frames per second, from a seed, a store
// file and a date, so that a run is reproducible. Tests and the `sim` tool drive it with
// frames and touches and read back its objects.
class HeadlessRunner {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    struct Options {
        std::string storePath;
        uint64_t seed = 1;
        platform::Date today{2026, 1, 1};
    };
    // Registers the scenes into an engine; called at start and again at every relaunch.
    using SceneRegistration = std::function<void(platform::Engine&)>;

    HeadlessRunner(Options options, SceneRegistration registerScenes);

    // Starts the app: a new engine on the same store, loading build index 0 in the next frame.
    void Launch();
    // Closes the app and starts it again, keeping the store and the date.
    void Relaunch() { Launch(); }

    void Frames(int count);
    void Seconds(float seconds);

    platform::Engine& Engine() { return *engine_; }
    platform::PreferenceStore& Store() { return store_; }
    platform::FixedClock& Clock() { return clock_; }
    platform::RecordingHaptics& Haptics() { return haptics_; }

private:
    Options options_;
    SceneRegistration registerScenes_;
    platform::PreferenceStore store_;
    platform::FixedClock clock_;
    platform::RecordingHaptics haptics_;
    std::unique_ptr<platform::Engine> engine_;
};

}  // namespace app
