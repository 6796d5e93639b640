#include "app/autoplay/RoadSteering.h"

#include <algorithm>
#include <cmath>

#include "car/CarBehaviour.h"
#include "flow/LevelManager.h"
#include "flow/RoadPart.h"
#include "platform/Collider.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"

namespace app {

namespace {

// Room the player leaves between the burger and an obstacle, world units.
constexpr float kClearance = 0.2f;

// Half the width and depth of what `object` collides with; zero without a collider.
platform::Vec3 HalfSize(platform::SceneObject& object) {
    const platform::Collider* collider = object.GetComponentInChildren<platform::Collider>();
    return collider ? collider->Geometry().halfExtents : platform::Vec3{};
}

}  // namespace

const RoadSteering::Seen& RoadSteering::Look(const platform::ObjectHandle& object) {
    for (const Seen& seen : seen_) {
        if (seen.object == object) {
            return seen;
        }
    }
    // Objects of removed road parts are forgotten, so the list stays as short as the road.
    std::erase_if(seen_, [](const Seen& seen) { return !seen.object; });
    const bool noticed = dice_.Chance(traits_.noticeChance);
    seen_.push_back({object, noticed, dice_.Normal(traits_.steerAimError)});
    return seen_.back();
}

void RoadSteering::CollectAhead(const flow::LevelManager& level, platform::Vec3 burger,
                                float burgerHalf) {
    ahead_.clear();
    for (const platform::Ref<flow::RoadPart>& part : level.road.roadParts) {
        if (!part) {
            continue;
        }
        const platform::Transform& t = part->GetTransform();
        for (std::size_t i = 0; i < t.ChildCount(); ++i) {
            platform::SceneObject& child = t.Child(i).Object();
            Kind kind;
            if (child.CompareTag("BadObject")) {
                kind = Kind::Obstacle;
            } else if (child.CompareTag("KeyObject") ||
                       (child.CompareTag("ObjectTrigger") &&
                        child.GetComponentInChildren<stacking::SliceBehaviour>())) {
                kind = Kind::PickUp;
            } else {
                continue;
            }
            const platform::Vec3 at = child.GetTransform().Position();
            const platform::Vec3 half = HalfSize(child);
            // Passed once the burger's front is beyond the object's back.
            if (at.z + half.z + burgerHalf < burger.z || at.z > burger.z + traits_.lookAhead) {
                continue;
            }
            const Seen& seen = Look(child.Handle());
            if (seen.noticed) {
                ahead_.push_back({kind, at, half.x, half.z, seen.aimError});
            }
        }
    }
    std::sort(ahead_.begin(), ahead_.end(),
              [](const Ahead& a, const Ahead& b) { return a.position.z < b.position.z; });
}

float RoadSteering::PastObstacle(const Ahead& obstacle, float preferX, float burgerHalf,
                                 float reach) const {
    const float clear = obstacle.halfWidth + burgerHalf + kClearance;
    if (std::fabs(preferX - obstacle.position.x) >= clear) {
        return preferX;
    }
    const float left = obstacle.position.x - clear;
    const float right = obstacle.position.x + clear;
    const bool leftOk = left >= -reach;
    const bool rightOk = right <= reach;
    if (leftOk && (!rightOk || std::fabs(left - preferX) <= std::fabs(right - preferX))) {
        return left;
    }
    if (rightOk) {
        return right;
    }
    // No way round within reach: the side with more room.
    return obstacle.position.x > 0.0f ? -reach : reach;
}

float RoadSteering::TargetX(const flow::LevelManager& level, const car::CarBehaviour& car,
                            const stacking::StackManager& stack) {
    // The burger rides on the car; its widest slice decides how far round an obstacle to go.
    const platform::Vec3 carAt = car.GetTransform().Position();
    platform::Vec3 burger = carAt;
    float burgerHalf = 0.0f;
    for (const auto& slice : stack.allSlices) {
        if (!slice) {
            continue;
        }
        if (burgerHalf == 0.0f) {
            burger = slice->GetTransform().Position();
        }
        burgerHalf = std::max(burgerHalf, HalfSize(slice->Object()).x);
    }
    CollectAhead(level, burger, burgerHalf);
    if (ahead_.empty()) {
        return carAt.x;
    }
    // Targets are for the burger; the car carries it at a fixed sideways offset.
    const float offset = burger.x - carAt.x;
    const float reach = std::min(car.offsetTurn, car.maxPosX);
    const Ahead& next = ahead_.front();
    if (next.kind == Kind::PickUp) {
        return next.position.x + next.aimError - offset;
    }
    float prefer = burger.x;
    for (const Ahead& later : ahead_) {
        if (later.kind == Kind::PickUp) {
            prefer = later.position.x;
            break;
        }
    }
    return PastObstacle(next, prefer, burgerHalf, reach) + next.aimError - offset;
}

}  // namespace app
