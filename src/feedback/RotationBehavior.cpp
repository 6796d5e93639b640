/*
 * Adds speed times frame time to the local rotation each tick; multiplying on the right keeps the
 * axis in object space.
 */
#include "feedback/RotationBehavior.h"

#include "platform/Engine.h"
#include "platform/Quat.h"
#include "platform/Transform.h"

namespace feedback {

void RotationBehavior::OnTick() {
    platform::Transform& t = GetTransform();
    const float degrees = speed * GetEngine().GetTime().DeltaTime();
    t.SetLocalRotation(t.LocalRotation() * platform::Quat::AngleAxis(degrees, axis));
}

}  // namespace feedback
