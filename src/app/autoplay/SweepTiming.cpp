#include "app/autoplay/SweepTiming.h"

#include <cmath>

#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"

namespace app {

float SweepTiming::TimeToAxis(float distance, float speed, float slowRadius) {
    if (!(speed > 0.0f)) {
        return 0.0f;
    }
    if (distance <= slowRadius) {
        return distance / speed;
    }
    return (distance - slowRadius) / (2.0f * speed) + slowRadius / speed;
}

void SweepTiming::NewAttempt() {
    error_ = dice_.Normal(traits_.tapTimingError);
    planned_ = false;
}

bool SweepTiming::ShouldTap(const stacking::StackManager& stack, double now, float frameSeconds) {
    if (stack.CurrentSlice().empty() || !stack.CurrentSlice().front()) {
        return false;
    }
    const stacking::SliceBehaviour& lowest = *stack.CurrentSlice().front();
    if (!(lowest.Object().Handle() == aimedAt_)) {
        aimedAt_ = lowest.Object().Handle();
        wait_ = Wait::None;
        NewAttempt();
    }
    // The stop window is measured in the food parent's space; the sweep runs along one axis.
    platform::Vec3 p = lowest.GetTransform().Position();
    if (const platform::SceneObject* parent = stack.foodParent.Get()) {
        p = parent->GetTransform().WorldToLocalPoint(p);
    }
    const float along = lowest.isMoveAxisX ? p.x : p.z;
    const float heading =
        lowest.isMoveAxisX ? lowest.currentDirection.x : lowest.currentDirection.z;
    const bool towards = along * heading < 0.0f;
    if (wait_ == Wait::Away && !towards) {
        wait_ = Wait::Towards;
    }
    if (wait_ == Wait::Towards && towards) {
        wait_ = Wait::None;
    }
    if (wait_ != Wait::None) {
        return false;
    }
    if (towards) {
        tapAt_ =
            now + TimeToAxis(std::fabs(along), stack.speed, stack.minDistanceSpeedDown) + error_;
        planned_ = true;
    }
    // The game reads the slice during the coming frame, before or after its move: aim the
    // middle of the frame at the chosen moment.
    if (!planned_ || now + 0.5 * frameSeconds < tapAt_) {
        return false;
    }
    wait_ = towards ? Wait::Away : Wait::Towards;
    NewAttempt();
    return true;
}

}  // namespace app
