#pragma once

#include "platform/Handle.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"

namespace platform {

class Collider;

// The nearest collider a ray met.
struct RaycastHit {
    // World position where the ray entered the collider.
    Vec3 point;
    // Unit surface normal there, facing the ray's origin.
    Vec3 normal;
    // From the ray's origin to the point, in world units.
    float distance = 0.0f;
    Ref<Collider> collider;
    // The object that holds the collider.
    ObjectHandle object;
};

}  // namespace platform
