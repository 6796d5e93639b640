#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/FixedClock.h"
#include "platform/Haptics.h"
#include "platform/LocalDate.h"
#include "platform/PreferenceStore.h"
#include "platform/audio/SoundEmitterTracker.h"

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
    // Runs after every frame with the engine that ran it; `firstOfLaunch` is true for the first
    // frame of a new engine (after Launch or Relaunch). For presentation that must see every
    // frame, like the simulator's particles; it must not change the game.
    using FrameHook = std::function<void(platform::Engine& engine, bool firstOfLaunch)>;

    HeadlessRunner(Options options, SceneRegistration registerScenes);

    // Starts the app: a new engine on the same store, loading build index 0 in the next frame.
    void Launch();
    // Closes the app and starts it again on what its store holds on disk, keeping the date.
    void Relaunch();

    void Frames(int count);
    void Seconds(float seconds);

    platform::Engine& Engine() { return *engine_; }
    platform::PreferenceStore& Store() { return store_; }
    platform::FixedClock& Clock() { return clock_; }
    platform::RecordingHaptics& Haptics() { return haptics_; }
    // How often each sound was played (SoundEmitter plays, by sound name) since the runner
    // started, relaunches included: where the desktop game would have made a sound.
    const std::map<std::string, int, std::less<>>& SoundPlays() const { return soundPlays_; }

    void SetFrameHook(FrameHook hook) { frameHook_ = std::move(hook); }

private:
    Options options_;
    SceneRegistration registerScenes_;
    platform::PreferenceStore store_;
    platform::FixedClock clock_;
    platform::RecordingHaptics haptics_;
    std::unique_ptr<platform::Engine> engine_;
    platform::SoundEmitterTracker sounds_;
    std::vector<std::string_view> startedSounds_;
    std::map<std::string, int, std::less<>> soundPlays_;
    FrameHook frameHook_;
    bool freshLaunch_ = true;
};

}  // namespace app
