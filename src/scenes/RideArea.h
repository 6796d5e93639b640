#pragma once

#include "scenes/FinishTemplates.h"
#include "scenes/RoadTemplates.h"

namespace platform {
class SceneObject;
class World;
}  // namespace platform

namespace car {
class CarBehaviour;
}

namespace scenes {

struct RideHud;
struct StackingArea;

// The parts of the ride that the game scene wires to its managers. Every pointer is set and
// stays valid for the life of the scene.
struct RideArea {
    // Every scene-side field set (effects, stations, finish, gauge, hints, curves and
    // tunables); still to be set by the caller: the four managers and the multiplier text.
    car::CarBehaviour* car = nullptr;
    // What the level manager's road builder places, and where it starts: the last piece of
    // the authored start of the road.
    RoadTemplates roadTemplates;
    platform::SceneObject* lastRoadPart = nullptr;
    // Inactive under the road until the road builder places it at the end of the road.
    FinishRoad finish;
};

// Adds the ride to the game scene: the car at the origin with its deck right under the
// stacking area's burger base, the authored start of the road and the finish road under one
// road root at the height of the car's wheels, and the stacking area's two camera stations
// moved onto the car (the finish station rides with it up to the launch). Call it after
// BuildStackingArea and BuildRideHud.
RideArea BuildRideArea(platform::World& world, const StackingArea& area, const RideHud& hud);

}  // namespace scenes
