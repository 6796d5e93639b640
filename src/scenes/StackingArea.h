#pragma once

namespace platform {
class SceneObject;
class World;
}  // namespace platform

namespace stacking {
class InputManager;
class StackManager;
}  // namespace stacking

namespace feedback {
class CameraBehaviour;
class TutoHandBehaviour;
}  // namespace feedback

namespace scenes {

// The parts of the stacking area that the rest of the game scene wires to its own components.
// Every pointer is set and stays valid for the life of the scene.
struct StackingArea {
    // Still to be set by the caller: gameManager and levelManager (car: with the ride).
    stacking::StackManager* stackManager = nullptr;
    // Still to be set by the caller: gameManager (car: with the ride).
    stacking::InputManager* inputManager = nullptr;
    // The game camera; its object also carries the scene's CameraShaker.
    feedback::CameraBehaviour* camera = nullptr;
    // The tap hint, inactive until the sweep starts.
    feedback::TutoHandBehaviour* tutoStack = nullptr;
    // Parent of every slice, at the world origin; carried onto the car at the hand-over.
    platform::SceneObject* foodParent = nullptr;
    // The two camera stations, roots of the scene; the ride may re-parent them (the ride
    // station under the car, for one).
    platform::SceneObject* rideStation = nullptr;
    platform::SceneObject* finishStation = nullptr;
};

// Adds the stacking area to the game scene: the food parent with the burger base under the
// sweep, the two spawn points, the slice templates (a pool of ordinary slices, steak, salad,
// cheese and the bread top), the preview line, praise text and burst templates, the camera
// with its lens and two stations, and the tap hint on a canvas of its own. Call it from the
// game scene's builder; it only creates objects and sets fields.
StackingArea BuildStackingArea(platform::World& world);

}  // namespace scenes
