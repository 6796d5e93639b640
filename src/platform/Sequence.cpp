/*
 * Queues waits, callbacks and conditions, then plays them in order as Advance is called once per
 * frame. One call runs through as many steps as can finish and returns at the first that must
 * wait. The position, the time waited and whether the current step was entered carry over between
 * calls.
 */
#include "platform/Sequence.h"

#include <utility>

namespace platform {
namespace {

// Frame steps such as 1/60 do not add up to whole seconds exactly in floating point.
constexpr double kWaitTolerance = 1e-6;

}  // namespace

Sequence& Sequence::Wait(float seconds) {
    steps_.push_back({Kind::Wait, seconds, {}, {}});
    return *this;
}

Sequence& Sequence::WaitFrame() {
    steps_.push_back({Kind::WaitFrame, 0.0f, {}, {}});
    return *this;
}

Sequence& Sequence::Then(std::function<void()> step) {
    steps_.push_back({Kind::Then, 0.0f, std::move(step), {}});
    return *this;
}

Sequence& Sequence::Until(std::function<bool()> step) {
    steps_.push_back({Kind::Until, 0.0f, {}, std::move(step)});
    return *this;
}

bool Sequence::Advance(float deltaTime) {
    while (!stopped_ && next_ < steps_.size()) {
        Step& step = steps_[next_];
        const bool entering = !stepEntered_;
        stepEntered_ = true;
        switch (step.kind) {
            case Kind::Wait:
                // The entering call's deltaTime passed before this wait began, so it is not
                // counted: Wait(0.5) with steps of 0.25 ends on the third call.
                if (!entering) {
                    waited_ += deltaTime;
                }
                if (waited_ + kWaitTolerance < step.seconds) {
                    return false;
                }
                break;
            case Kind::WaitFrame:
                if (entering) {
                    return false;
                }
                break;
            case Kind::Then:
                step.action();
                break;
            case Kind::Until:
                if (!step.condition()) {
                    return false;
                }
                break;
        }
        ++next_;
        // Time beyond the wait's length is dropped, not credited to the next one.
        waited_ = 0.0;
        stepEntered_ = false;
    }
    // A sequence stopped with steps left gives false; one stopped by its last step still gives
    // true.
    return !stopped_ || next_ >= steps_.size();
}

}  // namespace platform
