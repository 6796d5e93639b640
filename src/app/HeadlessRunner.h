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
    static constexpr int kFramesPerSecond = 60;
    static constexpr float kFrameSeconds = 1.0f / kFramesPerSecond;

    struct Options {
        std::string storePath;
        uint64_t seed = 1;
        platform::Date today{2026, 1, 1};
        // In lockstep a run repeats exactly, the frame a failed save shows at included; the
        // desktop's free background writing is for measuring what a player's frames cost.
        platform::PreferenceStore::Writing writing =
            platform::PreferenceStore::Writing::BackgroundInLockstep;
    };
    using SceneRegistration = AppHost::SceneRegistration;

    HeadlessRunner(Options options, SceneRegistration registerScenes);

    // Starts the app: a new engine on the same store, loading build index 0 in the next frame.
    void Launch() { host_.Launch(); }
    // Closes the app and starts it again on what its store holds on disk, keeping the date; the
    // writes still in progress end first, as a closing app waits for them.
    void Relaunch();

    // The most frames one call of Frames or Seconds runs: an hour of play at 60 frames per
    // second. Longer runs are several calls; a bound keeps a mistyped count from running for
    // days or wrapping round.
    static constexpr int kMaxSecondsPerCall = 3600;
    static constexpr int kMaxFramesPerCall = kMaxSecondsPerCall * kFramesPerSecond;

    // Runs `count` frames (clamped to 0 to kMaxFramesPerCall) at the fixed step.
    void Frames(int count);
    // Runs the frames `seconds` last at the fixed step, rounded to the nearest frame; clamped
    // like Frames (not-a-number runs none).
    void Seconds(float seconds);
    // Runs one frame that took `elapsedSeconds`, any value: the engine decides what a zero,
    // negative, not-a-number or huge step means, exactly as it does for a real host.
    void Step(float elapsedSeconds);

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
