/*
 * Keeps one rumble device open for the object's lifetime; when none is found device_ stays null,
 * which Pulse and the destructor check.
 */
#include "platform/sdl/SdlHaptics.h"

#include <SDL.h>

namespace platform::sdl {

SdlHaptics::SdlHaptics() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        return;
    }
    // Testing device_ ends the search at the first device that passes; those that open but can't
    // rumble are closed again.
    for (int i = 0; i < SDL_NumHaptics() && !device_; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            device_ = h;
        } else if (h) {
            SDL_HapticClose(h);
        }
    }
}

SdlHaptics::~SdlHaptics() {
    if (device_) {
        // The device must be closed while its subsystem is still running.
        SDL_HapticClose(device_);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlHaptics::Pulse(HapticPulse pulse) {
    if (device_) {
        // The short pulse is a firmer nudge than the pop.
        const float strength = pulse == HapticPulse::Short ? 0.8f : 0.5f;
        SDL_HapticRumblePlay(device_, strength, static_cast<Uint32>(PulseMilliseconds(pulse)));
    }
}

}  // namespace platform::sdl
