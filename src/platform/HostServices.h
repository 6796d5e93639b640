#pragma once

#include <cstdint>

namespace platform {

class AudioOutput;
class Clock;
class Haptics;
class PreferenceStore;

// What every host (desktop window, simulator, browser page) hands to the app host for the
// whole run. The references outlive it.
struct HostServices {
    PreferenceStore& store;
    Clock& clock;
    Haptics& haptics;
    AudioOutput& audio;
    // The game's one random seed: a clock reading for play, fixed for reproducible runs.
    uint64_t seed = 1;
};

}  // namespace platform
