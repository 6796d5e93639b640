#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"

namespace feedback {

// Sweeps its object back and forth on the straight line between two objects, read live, so a
// moving end point drags the sweep along. The sweep follows app time, so every mover in the
// game swings in step whatever scene it sits in.
class MoveBetwen2Pos : public platform::Component {
public:
    platform::ObjectHandle pos1;
    platform::ObjectHandle pos2;
    // One-way trips per second: each leg takes 1 / speed seconds.
    float speed = 5.0f;

protected:
    void OnTick() override;
};

}  // namespace feedback
