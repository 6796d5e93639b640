#pragma once

#include <cstdint>

namespace app {

// Keeps the desktop loop at the game's target frame rate and measures each frame's real
// duration for Engine::Frame.
class FramePacer {
public:
    FramePacer();

    // Sleeps until one frame at `framesPerSecond` has passed since the previous call (no wait
    // when it is 0 or less), then returns the seconds since that call.
    float WaitForNextFrame(int framesPerSecond);
    // Starts counting afresh, so a pause is not handed to the game as one long frame.
    void Restart();

private:
    uint64_t ticksPerSecond_;
    uint64_t last_;
};

}  // namespace app
