#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "app/AppHost.h"
#include "platform/AudioOutput.h"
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
    using SceneRegistration = AppHost::SceneRegistration;

    HeadlessRunner(Options options, SceneRegistration registerScenes);

    // Starts the app: a new engine on the same store, loading build index 0 in the next frame.
    void Launch() { host_.Launch(); }
    // Closes the app and starts it again, keeping the store and the date.
    void Relaunch() { Launch(); }

    void Frames(int count);
    void Seconds(float seconds);

    platform::Engine& Engine() { return host_.Engine(); }
    const platform::ParticleField& Particles() const { return host_.Particles(); }
    platform::PreferenceStore& Store() { return store_; }
    platform::FixedClock& Clock() { return clock_; }
    platform::RecordingHaptics& Haptics() { return haptics_; }
    // How often each sound was played (SoundEmitter plays, by sound name) since the runner
    // started, relaunches included: where the desktop game would have made a sound.
    const std::map<std::string, int, std::less<>>& SoundPlays() const { return audio_.Plays(); }

private:
    Options options_;
    platform::PreferenceStore store_;
    platform::FixedClock clock_;
    platform::RecordingHaptics haptics_;
    platform::RecordingAudioOutput audio_;
    AppHost host_;
};

}  // namespace app
