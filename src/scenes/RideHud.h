#pragma once

namespace platform {
class Image;
class SceneObject;
class World;
}  // namespace platform

namespace feedback {
class TutoHandBehaviour;
}

namespace scenes {

// The interface of the ride and the finish, which the car shows and fills. Every pointer is
// set and stays valid for the life of the scene.
struct RideHud {
    // "SpeedGauge", a vertical bar at the right edge, empty (fill 0); its parent "GaugePanel"
    // is the panel the car shows at the boost line, inactive until then.
    platform::Image* gauge = nullptr;
    // "TutoMove": a hand sweeping left and right across the lower screen, the steering hint.
    feedback::TutoHandBehaviour* tutoMove = nullptr;
    // "TutoSpam": a hand tapping over a target in the lower screen, the boost hint.
    feedback::TutoHandBehaviour* tutoSpam = nullptr;
};

// Adds the ride's interface under the game's canvas, every part of it inactive. Call it before
// the title screen: the panels that open over play draw on top of it.
RideHud BuildRideHud(platform::World& world, platform::SceneObject& canvas);

}  // namespace scenes
