#pragma once

#include <vector>

#include "platform/Ref.h"
#include "platform/Template.h"
#include "platform/Vec3.h"

namespace platform {
class Rigidbody;
class SceneObject;
class World;
}  // namespace platform

namespace car {
class CarBehaviour;
class CarCollision;
}  // namespace car

namespace feedback {
class PlayGroupParticles;
}

namespace scenes {

// The car's deck, where the burger's parent sits, stands this high above the car's origin;
// the origin rests on the road surface. Put the car so that its deck is under the burger's
// base when the stacking ends.
inline constexpr float kCarDeckHeight = 1.45f;

// The car and what hangs on it. Its fields still to be wired by the scene: the managers, the
// hints, the camera, the stations, the finish road and its points, the gauge, the text and the
// effect templates.
struct CarParts {
    platform::SceneObject* root = nullptr;
    car::CarBehaviour* behaviour = nullptr;
    car::CarCollision* collision = nullptr;
    // On the root, kinematic: the car is driven by code and must not be pushed by the
    // obstacles meant for the slices.
    platform::Rigidbody* body = nullptr;
    // The carrier on the deck, the car's pickUpParent.
    platform::SceneObject* pickUpParent = nullptr;
    // A runner beside the road, inactive until the ride; the car's runningGirl.
    platform::SceneObject* runningGirl = nullptr;
    // One burst per quarter of the gauge, larger and hotter each, and the exhaust trail.
    std::vector<platform::Ref<feedback::PlayGroupParticles>> dashParticles;
    platform::Ref<feedback::PlayGroupParticles> boostParticle;
};

// Builds the car at `position` (its origin on the road) with its body, wheels, deck, collider,
// CarBehaviour (its dashParticles, boostParticle, runningGirl, rigid and pickUpParent set) and
// CarCollision (its landing effect set).
CarParts BuildCar(platform::World& world, platform::Vec3 position);

// The puff where the first slice lands on the car.
platform::Template CarLandingTemplate();

}  // namespace scenes
