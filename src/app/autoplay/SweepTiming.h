#pragma once

#include "app/autoplay/PlayerDice.h"
#include "app/autoplay/Skill.h"
#include "platform/Handle.h"

namespace stacking {
class StackManager;
}

namespace app {

// When the player taps in the stacking phase. It watches the wave's lowest slice, predicts
// when it next crosses the stack axis from the sweep's live speeds, and taps at that moment
// plus its timing error, drawn anew for every attempt. A tap outside the stop window does
// nothing, so the player tries again at the next crossing; a tap inside it with the slice
// beside the burger gets the drop rejected.
class SweepTiming {
public:
    SweepTiming(const SkillTraits& traits, PlayerDice& dice) : traits_(traits), dice_(dice) {}

    // Called once a frame while a wave sweeps, before the frame runs; `now` is the player's
    // clock in seconds and `frameSeconds` the coming frame's length. True: tap now.
    bool ShouldTap(const stacking::StackManager& stack, double now, float frameSeconds);

    // Seconds a slice `distance` units from the axis takes to reach it, moving `speed` inside
    // the slow zone of radius `slowRadius` and twice that outside.
    static float TimeToAxis(float distance, float speed, float slowRadius);

    // A new level (or a new app) sweeps new slices.
    void Reset() {
        aimedAt_ = {};
        wait_ = Wait::None;
        planned_ = false;
    }

private:
    void NewAttempt();

    SkillTraits traits_;
    PlayerDice& dice_;
    platform::ObjectHandle aimedAt_;
    float error_ = 0.0f;
    double tapAt_ = 0.0;
    bool planned_ = false;
    // After a tap that did not drop the wave, the next attempt waits for the slice to pass
    // the axis and come back towards it: a player does not tap twice at one crossing.
    enum class Wait { None, Away, Towards };
    Wait wait_ = Wait::None;
};

}  // namespace app
