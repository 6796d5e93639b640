/*
 * Walks one finger through its states and calls the touch screen only where a state allows it; a
 * request in another state is dropped without notice. AfterFrame must run once after each engine
 * frame, or a tap stays down and a lift never frees the finger.
 */
#include "app/autoplay/Finger.h"

#include "platform/TouchScreen.h"

namespace app {

void Finger::Tap(platform::TouchScreen& touch, platform::Vec2 at) {
    if (state_ != State::Up) {
        return;
    }
    id_ = nextId_++;
    touch.Down(id_, at.x, at.y);
    state_ = State::Tapping;
}

void Finger::Hold(platform::TouchScreen& touch, platform::Vec2 at) {
    if (state_ == State::Holding) {
        touch.Move(id_, at.x, at.y);
    } else if (state_ == State::Up) {
        id_ = nextId_++;
        touch.Down(id_, at.x, at.y);
        state_ = State::Holding;
    }
}

void Finger::Lift(platform::TouchScreen& touch) {
    if (state_ == State::Holding) {
        touch.Up(id_);
        state_ = State::Lifting;
    }
}

void Finger::AfterFrame(platform::TouchScreen& touch) {
    if (state_ == State::Tapping) {
        touch.Up(id_);
        state_ = State::Lifting;
    } else if (state_ == State::Lifting) {
        // A tap made before frame 1 frees the finger after frame 2.
        state_ = State::Up;
    }
}

}  // namespace app
