#pragma once

#include "platform/Component.h"

namespace feedback {

// Glides its object onto its parent's origin and lets it rest once within 0.1 local units
// (so it may settle up to that far off).
class MoveTo1Pos : public platform::Component {
public:
    // Local units per second.
    float speed = 20.0f;

    static constexpr float kRestDistance = 0.1f;

protected:
    void OnTick() override;
};

}  // namespace feedback
