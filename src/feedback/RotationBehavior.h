#pragma once

#include "platform/Component.h"
#include "platform/Vec3.h"

namespace feedback {

// Spins its object at a constant rate about an axis of the object's own space.
class RotationBehavior : public platform::Component {
public:
    // Degrees per second.
    float speed = 50.0f;
    // In the object's local space; any length but zero.
    platform::Vec3 axis{0.0f, 1.0f, 0.0f};

protected:
    void OnTick() override;
};

}  // namespace feedback
