#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

using SequenceId = uint64_t;

// A timed routine built from steps that run one after another in the sequence step of the
// frame loop, counting seconds of frame time (never frames), so it plays the same at any frame
// rate. Built without coroutines so it compiles the same everywhere:
//
//   StartSequence().Wait(1.0f).Then([this] { SetGravity(); }).Wait(0.9f).Then(...);
//   StartSequence().Until([this] { return MoveOneFrameTowardsStation(); });
//
// Steps run as soon as they are reached within the same frame, except waits.
class Sequence {
public:
    // Resumes once `seconds` of frame time have passed since the wait was reached.
    Sequence& Wait(float seconds);
    // Resumes on the next frame.
    Sequence& WaitFrame();
    Sequence& Then(std::function<void()> step);
    // Calls `step` once per frame, starting the frame it is reached, until it returns true.
    Sequence& Until(std::function<bool()> step);

    SequenceId Id() const { return id_; }

private:
    friend class World;

    enum class Kind { Wait, WaitFrame, Then, Until };
    struct Step {
        Kind kind;
        float seconds = 0.0f;
        std::function<void()> action;
        std::function<bool()> condition;
    };

    // Runs steps until one has to wait; returns true once every step is done.
    bool Advance(float deltaTime);

    SequenceId id_ = 0;
    bool stopped_ = false;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    double waited_ = 0.0;
    bool stepEntered_ = false;
};

}  // namespace platform
