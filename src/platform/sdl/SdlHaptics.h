#pragma once

#include "platform/Haptics.h"

struct _SDL_Haptic;

namespace platform::sdl {

// Pulses through the first rumble-capable haptic device SDL finds (a phone's motor, a game
// pad). Where there is none, pulses do nothing: a desktop without a motor plays on silently.
// Initialises SDL's haptic subsystem itself.
class SdlHaptics : public Haptics {
public:
    SdlHaptics();
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;
    ~SdlHaptics() override;

    void Pulse(HapticPulse pulse) override;

private:
    _SDL_Haptic* device_ = nullptr;
};

}  // namespace platform::sdl
