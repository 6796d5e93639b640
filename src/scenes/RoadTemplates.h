#pragma once

#include <vector>

#include "platform/Template.h"

namespace platform {
class SceneObject;
}

namespace scenes {

// Road geometry shared with the car and the finish. A road part's origin is the middle of its
// surface, whose top is at local y = 0; parts are 20 units long along +z and kRoadWidth wide.
inline constexpr float kRoadWidth = 9.0f;
inline constexpr float kRoadPartLength = 20.0f;
// The surface's depth below its top; the finish's surfaces continue the road at the same depth.
inline constexpr float kRoadSurfaceThickness = 0.4f;
// The lanes lie at -3, 0 and +3: far enough apart that a burger in one lane (its bun 1.35 in
// radius) clears the widest pick-up or obstacle in the next (1 either side of its lane), so
// a lane chosen is a lane kept, and near enough that the side lanes stay on the road.
inline constexpr float kLaneOffset = 3.0f;
// Lane points float this far above the surface, so a slice carried by a pick-up hovers over
// the road; obstacles reach down from there onto it.
inline constexpr float kLaneHeight = 0.8f;
// Obstacles and pick-ups reach this high above the surface, above the tallest burger's
// lower slices.
inline constexpr float kObstacleHeight = 3.5f;

// What the road builder places. Every mesh and paint is built once and shared by all copies.
struct RoadTemplates {
    // One straight part with its RoadPart and the three lane points "LeftPos", "CenterPos"
    // and "RightPos".
    platform::Template roadPart;
    // A pick-up holder tagged "ObjectTrigger": a tall trigger box and a glowing beam.
    platform::Template objectTrigger;
    // A spinning golden key, shown at half size inside a key pick-up.
    platform::Template keyObject;
    // A cone, a barrier and a stack of tyres, each tagged "BadObject" with a solid box
    // reaching from the surface to kObstacleHeight.
    std::vector<platform::Template> badObjects;
};

RoadTemplates MakeRoadTemplates();

// The authored start of the road: `pieces` road parts under `road`, the last one centred on
// its origin and the others behind it. Returns the last, the road builder's first
// lastRoadPart.
platform::SceneObject& BuildRoadStart(platform::SceneObject& road, const RoadTemplates& templates,
                                      int pieces);

}  // namespace scenes
