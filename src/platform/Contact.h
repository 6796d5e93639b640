#pragma once

#include "platform/Handle.h"
#include "platform/Vec3.h"

namespace platform {

struct ContactPoint {
    Vec3 point;
    // Points from the other object towards the receiving one.
    Vec3 normal;
};

// What a component receives on the first physics step in which its object touches another.
// Delivered after the step, once both objects have been checked to be still alive.
struct Contact {
    static constexpr int kMaxPoints = 4;

    ObjectHandle other;
    ContactPoint points[kMaxPoints];
    int pointCount = 0;
};

}  // namespace platform
