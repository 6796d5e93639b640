#pragma once

#include "platform/Vec2.h"

namespace platform {
class TouchScreen;
}

namespace app {

// The built-in player's one finger on the engine's touch screen. A tap is down for one frame
// and up for the next, as the simulator's `tap`; a hold stays down and follows the hand. The
// finger rests a frame after every lift, so a new touch never lands in the frame in which the
// last one ends (two touches in a frame start no gesture).
class Finger {
public:
    // Each touch gets a new id, from this one up; apart from the ids scripts use.
    explicit Finger(int firstId = 1000) : nextId_(firstId) {}

    // Whether the finger may go down in the coming frame.
    bool Free() const { return state_ == State::Up; }
    bool Holding() const { return state_ == State::Holding; }

    void Tap(platform::TouchScreen& touch, platform::Vec2 at);
    // Goes down (when free) or moves (when holding) to `at`.
    void Hold(platform::TouchScreen& touch, platform::Vec2 at);
    // Lifts a held finger.
    void Lift(platform::TouchScreen& touch);
    // After each frame: a tap lifts, a lift rests.
    void AfterFrame(platform::TouchScreen& touch);
    // A new app has a new touch screen: nothing is down on it.
    void Forget() { state_ = State::Up; }

private:
    enum class State { Up, Tapping, Holding, Lifting };

    State state_ = State::Up;
    int id_ = 0;
    int nextId_;
};

}  // namespace app
