#pragma once

#include <cstddef>
#include <vector>

#include "platform/Ref.h"

namespace stacking {

class SliceBehaviour;

// The burger on the car rests as it was stacked: its landed slices stay kinematic, carried by
// code, so a tall burger neither sinks into itself nor costs the solver anything. When a slice
// leaves from the middle, the kinematic slices above it would hang in the air; this lets them
// fall together under gravity until the lowest of them rests on the slice that was under the
// gap. Dynamic slices above them (the bread top, slices picked up on the road) fall onto them
// by themselves. Heights are taken from the slices' colliders.
class FallingSlices {
public:
    // The slice at `index` has just been taken out of `slices` (bottom first): the kinematic
    // slices from `index` up start falling into its place.
    void CloseGap(const std::vector<platform::Ref<SliceBehaviour>>& slices, std::size_t index);
    // One frame of the fall, `seconds` long. A slice that stops being kinematic (launched) or
    // goes leaves the fall where it is.
    void Step(float seconds);
    bool IsFalling() const { return !falling_.empty(); }

private:
    struct Falling {
        platform::Ref<SliceBehaviour> slice;
        // Still to fall, units; and the current speed downwards, units per second.
        float remaining = 0.0f;
        float speed = 0.0f;
    };

    Falling* Find(const SliceBehaviour& slice);

    std::vector<Falling> falling_;
};

}  // namespace stacking
