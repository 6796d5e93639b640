#pragma once

#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {
class SceneObject;
}

namespace scenes {

// The land the road runs through: grass reaching kGroundReach to either side of the road, a
// hair below its surface, and a few trees, bushes and houses on it. Each stretch of scenery
// is a handful of meshes merged by colour, so a road part's surroundings cost a few draw
// calls, and it comes and goes with the road part that carries it.
inline constexpr float kGroundReach = 70.0f;

struct RoadsideLook {
    std::shared_ptr<const platform::Mesh> ground;
    std::shared_ptr<const platform::Material> grass;
    // Stretches of scenery, one mesh per paint each; successive road parts take them in turn.
    struct Stretch {
        std::vector<std::shared_ptr<const platform::Mesh>> meshes;
    };
    std::vector<Stretch> stretches;
    std::vector<std::shared_ptr<const platform::Material>> paints;
};

// `length` is the stretch of road each piece of ground covers along z, `roadWidth` the road
// the scenery keeps clear of.
RoadsideLook MakeRoadsideLook(float length, float roadWidth);

// Adds the ground and stretch `stretch` (any number; it wraps) under `part`, whose origin is
// the middle of the road's surface. With `solid` the ground carries a collider, so what falls
// off the road lands on it.
void AddRoadside(platform::SceneObject& part, const RoadsideLook& look, int stretch, bool solid);

}  // namespace scenes
