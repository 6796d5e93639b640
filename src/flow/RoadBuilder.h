#pragma once

#include <vector>

#include "platform/Handle.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "platform/Vec3.h"

namespace platform {
class Engine;
class Random;
class SceneObject;
}  // namespace platform

namespace flow {

class RoadPart;

// The road the car drives, built while it drives: straight parts 20 units apart along +z are
// kept `offsetSpawnRoad` parts ahead of the car, some of them carry one pick-up or obstacle,
// parts 40 units behind the car are removed with what they carry, and after `maxSpawnRoad`
// parts the scene's finish road is put at the end. Every level draws a new road.
//
// The level manager owns one, fills the fields below from the scene, calls PlaceObjectsRoad
// once when play starts and ManageRoad from its frame tick. Nothing is built before
// PlaceObjectsRoad, so the title screen shows only the authored start of the road.
class RoadBuilder {
public:
    // One straight part; its root is expected to carry a RoadPart with its three lane points.
    platform::Template roadPartTemplate;
    // The farthest piece so far: scene-set to the last piece of the authored start, then each
    // new part, and at last the finish road. New parts become children of its parent.
    platform::ObjectHandle lastRoadPart;
    // Inactive until it is placed 10 units beyond the last part.
    platform::ObjectHandle finishRoad;
    // A pick-up holder, a trigger volume tagged "ObjectTrigger"; a key pick-up is the same
    // holder re-tagged "KeyObject".
    platform::Template objectTriggerTemplate;
    // The key model shown inside a key pick-up.
    platform::Template keyObjectTemplate;
    // Obstacles, each tagged "BadObject" with a solid collider. An empty list places none.
    std::vector<platform::Template> badObjects;
    // The created parts still alive, oldest first.
    std::vector<platform::Ref<RoadPart>> roadParts;
    // How many parts carry an object; values above maxSpawnRoad fill every part.
    int countRoadObjects = 5;
    // How many parts to keep ahead of the car (times 20 units).
    int offsetSpawnRoad = 5;
    // How many parts come before the finish road.
    int maxSpawnRoad = 10;

    static constexpr float kPartLength = 20.0f;
    static constexpr float kFinishGap = 10.0f;
    static constexpr float kCleanUpDistance = 40.0f;

    // Chooses which of the maxSpawnRoad parts will carry an object. Once per level, before
    // the stacking starts; road building begins only after it.
    void PlaceObjectsRoad(platform::Random& random);

    // One frame of road work: adds at most one part when the far end is less than
    // offsetSpawnRoad parts from `carPosition` (world), then removes at most one part that the
    // car is more than 40 units past. Slice pick-ups carry one of `slicesTemplates`.
    void ManageRoad(platform::Engine& engine, platform::Vec3 carPosition,
                    const std::vector<platform::Template>& slicesTemplates);

    // Adds the next part, or the finish road once maxSpawnRoad parts exist; nothing once the
    // finish road is placed. Uses the engine's random source: three draws per object-bearing
    // part, a fourth for an obstacle or a slice.
    void SpawnNewRoadPart(platform::Engine& engine,
                          const std::vector<platform::Template>& slicesTemplates);

    int CurrentIdSpawnRoad() const { return currentIdSpawnRoad_; }
    bool AlreadyKey() const { return alreadyKey_; }
    // Per part (index = part number - 1): 1 carries an object, 0 stays empty.
    const std::vector<int>& ObjectsByRoad() const { return objectsByRoad_; }

private:
    void PutObjectOnPart(platform::Engine& engine, RoadPart& part,
                         const std::vector<platform::Template>& slicesTemplates);
    platform::SceneObject& CreatePickUp(platform::Engine& engine, platform::Vec3 at);

    int currentIdSpawnRoad_ = 0;
    bool alreadyKey_ = false;
    std::vector<int> objectsByRoad_;
};

}  // namespace flow
