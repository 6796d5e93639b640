#pragma once

#include <span>

#include "platform/Vec3.h"

namespace feedback {

// One explicit step of a field of damped springs, each vertex tied to its rest position:
//   velocity -= (current - rest) * springRate * dt
//   velocity *= 1 - damping * dt        (as computed, no clamp)
//   current  += velocity * dt           (the new velocity, so the step is semi-implicit)
// in 32-bit floats, vertex by vertex in index order. springRate is an acceleration per unit of
// displacement (per second squared), damping a rate per second. A vertex at rest with no
// velocity stays exactly where it is. The three spans must be the same length; only the
// shortest common prefix is stepped otherwise. Allocates nothing. Returns whether any vertex
// moved (a field at rest with no velocity, as every fresh slice is, does not).
bool StepVertexSprings(std::span<const platform::Vec3> rest, std::span<platform::Vec3> current,
                       std::span<platform::Vec3> velocity, float springRate, float damping,
                       float dt);

}  // namespace feedback
