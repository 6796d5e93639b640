/*
 * Samples two curves at the current slice count each tick and writes the results into the
 * station's local pose, until the car or the stack ends its work.
 */
#include "scenes/StationPlacer.h"

#include "car/CarBehaviour.h"
#include "platform/Quat.h"
#include "platform/Transform.h"
#include "stacking/StackManager.h"

namespace scenes {

void StationPlacer::OnTick() {
    // The null test comes first, so a lost car ends the work before anything is asked of it.
    const bool takenOver =
        !car || car->IsSpeedUp() || car->IsFinishSpeedUp() || (!untilBoost && car->IsMove());
    if (!stackManager || takenOver) {
        SetEnabled(false);
        return;
    }
    const float n = static_cast<float>(stackManager->allSlices.size());
    platform::Transform& station = GetTransform();
    const platform::Vec3 local = station.LocalPosition();
    const platform::Vec3 euler = station.LocalEulerAngles();
    station.SetLocalPosition({local.x, heightBySlices.Evaluate(n), local.z});
    station.SetLocalRotation(platform::Quat::Euler(tiltBySlices.Evaluate(n), euler.y, euler.z));
}

}  // namespace scenes
