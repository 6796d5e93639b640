#pragma once

#include "app/autoplay/PlayerDice.h"

namespace app {

// The player's taps on the boost gauge: `tapsPerSecond` on average (a person manages 5 to 10),
// each gap between taps off by the skill's rhythm error.
class BoostRhythm {
public:
    BoostRhythm(float tapsPerSecond, float rhythmError, PlayerDice& dice)
        : gap_(1.0f / tapsPerSecond), rhythmError_(rhythmError), dice_(dice) {}

    // Called once a frame while the boost runs; `now` is the player's clock in seconds. True:
    // tap now (the finger may still be busy with the last tap; the caller then skips one).
    bool ShouldTap(double now);
    void Reset() { started_ = false; }

private:
    float gap_;
    float rhythmError_;
    PlayerDice& dice_;
    double nextTap_ = 0.0;
    bool started_ = false;
};

}  // namespace app
