#pragma once

#include <vector>

#include "app/autoplay/PlayerDice.h"
#include "app/autoplay/Skill.h"
#include "platform/Handle.h"
#include "platform/Vec3.h"

namespace car {
class CarBehaviour;
}
namespace flow {
class LevelManager;
}
namespace stacking {
class StackManager;
}

namespace app {

// Where the player steers during the ride: onto the next pick-up (slice or key), and past the
// next obstacle with the burger clear of it, on the side nearer the pick-up after it. Sizes
// come from the colliders of the obstacles and of the burger's slices and positions from the
// road, all read live, so the player follows whatever the road and the food look like. Only
// objects within the skill's look-ahead are seen, each is noticed or missed once, and each
// gets its own aim error.
class RoadSteering {
public:
    RoadSteering(const SkillTraits& traits, PlayerDice& dice) : traits_(traits), dice_(dice) {}

    // The world x to steer the car to this frame; the car's own x when nothing is ahead.
    float TargetX(const flow::LevelManager& level, const car::CarBehaviour& car,
                  const stacking::StackManager& stack);
    // A new level has a new road.
    void Reset() { seen_.clear(); }

private:
    enum class Kind { PickUp, Obstacle };
    struct Ahead {
        Kind kind;
        platform::Vec3 position;
        // Half the object's width and depth, world units.
        float halfWidth;
        float halfDepth;
        float aimError;
    };
    struct Seen {
        platform::ObjectHandle object;
        bool noticed;
        float aimError;
    };

    // Whether the player notices `object` (decided on first sight), and its aim error.
    const Seen& Look(const platform::ObjectHandle& object);
    void CollectAhead(const flow::LevelManager& level, platform::Vec3 burger, float burgerHalf);
    float PastObstacle(const Ahead& obstacle, float burgerX, float burgerHalf, float reach) const;

    SkillTraits traits_;
    PlayerDice& dice_;
    std::vector<Seen> seen_;
    std::vector<Ahead> ahead_;
};

}  // namespace app
