/*
 * Waits out the rest of a frame on SDL's performance counter and returns the time since the
 * previous call.
 */
#include "app/desktop/FramePacer.h"

#include <SDL.h>

namespace app {

FramePacer::FramePacer()
    : ticksPerSecond_(SDL_GetPerformanceFrequency()), last_(SDL_GetPerformanceCounter()) {}

void FramePacer::Restart() {
    last_ = SDL_GetPerformanceCounter();
}

float FramePacer::WaitForNextFrame(int framesPerSecond) {
    if (framesPerSecond > 0) {
        // Counted from the end of the last wait, so the game's own work uses up part of the frame.
        // A late frame skips the loop.
        const uint64_t due = last_ + ticksPerSecond_ / static_cast<uint64_t>(framesPerSecond);
        for (uint64_t now = SDL_GetPerformanceCounter(); now < due;
             now = SDL_GetPerformanceCounter()) {
            const uint64_t leftMs = (due - now) * 1000 / ticksPerSecond_;
            // Sleep most of the wait; the last millisecond is waited out, as sleeps overshoot.
            if (leftMs > 1) {
                SDL_Delay(static_cast<Uint32>(leftMs - 1));
            }
        }
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    // Subtracted as integers first: a float cannot hold a large counter value exactly.
    const float seconds = static_cast<float>(now - last_) / static_cast<float>(ticksPerSecond_);
    last_ = now;
    return seconds;
}

}  // namespace app
