#pragma once

#include <vector>

#include "platform/Ref.h"
#include "platform/Template.h"
#include "platform/Vec3.h"

namespace platform {
class ParticleSystem;
class SceneObject;
class World;
}  // namespace platform

namespace scenes {

// The lengths of the finish road, along +z from its origin (where the road builder puts it,
// at the end of the last road part). The boost runs from the boost line to the finish line;
// the car stops on the finish line and the slices fly on over the strip of zones.
struct FinishLayout {
    // From the origin to the boost line.
    float boostLine = 5.0f;
    // From the boost line to finishPos; the finish line is 2 units before finishPos.
    float boostLength = 60.0f;
    // From finishPos to the first zone.
    float stripGap = 2.0f;
    int zoneCount = 20;
    float zoneLength = 5.0f;
    // A wall across the end of the strip, and the glass along its sides, this tall: the launch
    // grows with the burger and the upgrades, the tallest burger's top leaves the car some 40
    // units up, and what would fly past the last zone or over the side lands in them instead
    // of falling off.
    float backstopHeight = 55.0f;
};

// What the car and the road builder are wired to.
struct FinishRoad {
    // Inactive until the road builder places it; carries a RoadInformation. Turned a quarter
    // about y so that its negated right axis, the launch direction, points along +z.
    platform::SceneObject* root = nullptr;
    // The car's boost line and finish point (children of the finish road).
    platform::SceneObject* destinationPos = nullptr;
    platform::SceneObject* finishPos = nullptr;
    // The confetti of the finish arch, played when the car reaches the finish line.
    std::vector<platform::Ref<platform::ParticleSystem>> wallParticles;
    // The zone volumes in order along the road: entering the k-th (from 1) counts k zones.
    std::vector<platform::SceneObject*> zones;
};

// The zones' layout, fixed by what the slices and the car expect of them:
//  - each zone is a trigger volume tagged "MultiplierZone" reaching kZoneHeight above the
//    strip, with a mesh renderer of its own (cleared when a slice enters) and an inactive
//    first child (shown when a slice enters);
//  - its parent, the zone group, stands kGroupHeight above the strip, so an effect placed 3
//    units below it sits on the surface; the group's surface is tagged "FinalRoad" and is what
//    flashes at the win.
// Above the top of the tallest burger: a slice flying over a zone has passed it as much as
// one sliding through it, so the farthest slice always carries the count of the ground it
// covered.
inline constexpr float kZoneHeight = 40.0f;
inline constexpr float kGroupHeight = 3.0f;

// Builds the finish road at `position` (the expected placement; the road builder moves it) under
// `parent`. Every surface is tagged "FinalRoad" and solid.
FinishRoad BuildFinishRoad(platform::World& world, platform::SceneObject* parent,
                           platform::Vec3 position, const FinishLayout& layout = {});

// A burst of confetti spawned in the winning zone group.
platform::Template MultiplierParticleTemplate();
// The dust a launched slice raises where it lands on the finish road.
platform::Template GroundParticleTemplate();
// The flash of light and sparks when the car crosses the finish line.
platform::Template FinishBurstTemplate();

}  // namespace scenes
