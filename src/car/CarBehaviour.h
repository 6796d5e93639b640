#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "car/MultiplierZoneFlash.h"
#include "platform/Component.h"
#include "platform/Curve.h"
#include "platform/Handle.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"
#include "platform/render/Material.h"

namespace platform {
class Image;
class SceneObject;
class Transform;
class ParticleSystem;
class Rigidbody;
class TextLabel;
}  // namespace platform

namespace flow {
class GameManager;
class LevelManager;
}  // namespace flow

namespace stacking {
class InputManager;
class SliceBehaviour;
class StackManager;
}  // namespace stacking

namespace feedback {
class CameraBehaviour;
class PlayGroupParticles;
class TutoHandBehaviour;
}  // namespace feedback

namespace car {

// The car that carries the finished burger from the end of the stacking to the win. Its frame
// tick runs, while play is on, six steps in this order, each returning at once when its phase
// is not running:
//  1. the ride drive: forward along world +z at speedCar;
//  2. the riding slices lean and slide with the car's motion, and the ride camera station
//     tilts and rises with the burger's height;
//  3. the boost line: once the car is past destinationPos, taps fill the speed gauge;
//  4. the boost drive: faster the fuller the gauge; at the finish line (finishPos - 2) the
//     burger is let go and every slice is launched along the finish road;
//  5. the watch of the launched slices: the finish station follows the farthest one, and once
//     it has rested for maxTimeBeforeWinScreen seconds the farthest slice decides the
//     multiplier and the coins;
//  6. the winning zone group flashes, then the level is won (SetWin).
// The phases follow one another once per scene life; nothing re-enters one.
//
// Distances are world units, angles degrees, times seconds. The scene sets every public field
// and is expected to wire every reference; a missing one skips its step.
class CarBehaviour : public platform::Component {
public:
    platform::Ref<flow::GameManager> gameManager;
    platform::Ref<flow::LevelManager> levelManager;
    platform::Ref<stacking::InputManager> inputManager;
    platform::Ref<stacking::StackManager> stackManager;
    // Drag-to-steer hint (shown for the ride) and tap-rapidly hint (shown for the boost).
    platform::Ref<feedback::TutoHandBehaviour> tutoMove;
    platform::Ref<feedback::TutoHandBehaviour> tutoSpam;
    // The car's body: levelled during the boost, made kinematic at the launch.
    platform::Ref<platform::Rigidbody> rigid;
    // Handed to every slice at the launch: spawned where it touches a "FinalRoad" surface.
    platform::Template particleGroundTemplate;
    // Spawned at finishPos when the car crosses the finish line; gone 5 s later.
    platform::Template particleCollisionEnd;
    // Spawned in the winning zone group, 3 units below its origin; stays.
    platform::Template particleMultiplier;
    // The launch goes along its negated right axis; slices and the finish station become its
    // children at the launch.
    platform::ObjectHandle finishRoad;
    // Scenery shown during the ride only.
    platform::ObjectHandle runningGirl;
    // One effect group per quarter of the gauge, played on each tap.
    std::vector<platform::Ref<feedback::PlayGroupParticles>> dashParticles;
    // Runs from the boost line to the finish line.
    platform::Ref<feedback::PlayGroupParticles> boostParticle;
    // All played, with their children, at the finish line.
    std::vector<platform::Ref<platform::ParticleSystem>> wallParticles;
    // Its world z is the boost line.
    platform::ObjectHandle destinationPos;
    // Its world z minus 2 is the finish line.
    platform::ObjectHandle finishPos;
    platform::Ref<feedback::CameraBehaviour> cam;
    // The ride station, tilted and raised by the burger's height; the camera rides on it.
    platform::ObjectHandle parentCamPickUp;
    // The finish station: travels with the car during the boost, then follows the slices. The
    // camera director is expected to drive the camera onto this same object.
    platform::ObjectHandle parentCamFinish;
    // The carrier in the car under which the stack manager puts the burger.
    platform::ObjectHandle pickUpParent;
    // What the winning zone group flashes to.
    std::shared_ptr<const platform::Material> whiteMat;
    // The speed gauge: its fill fraction (0 to 1) is the gauge; its parent is the panel shown
    // from the boost line on.
    platform::Ref<platform::Image> fillSpeedUp;
    platform::Ref<platform::TextLabel> textMultiplerTotal;

    // Ride speed, units per second.
    float speedCar = 5.0f;
    // The steering target runs from -offsetTurn (left screen edge) to +offsetTurn (right).
    float offsetTurn = 2.0f;
    // Sideways speed while steering and while centring for the boost, units per second.
    float speedTurn = 2.0f;
    // Clamp of the steering target.
    float maxPosX = 6.5f;
    // Launch force: the forward and upward parts at zero gauge and no slices, and their growth
    // per slice. The gauge adds ratioFillSpeed x fill to both.
    float initLaunchForceX = 1000.0f;
    float initLaunchForceY = 100.0f;
    float ratioLaunchForceX = 0.4f;
    float ratioLaunchForceY = 0.2f;
    float ratioFillSpeed = 0.9f;
    // Boost speed at an empty gauge (twice this at a full one), units per second.
    float speedFinish = 15.0f;
    // Levelling of the car during the boost, degrees per second.
    float speedRotAngle = 70.0f;
    // Gauge drain per second and gain per tap.
    float speedFillDown = 2.0f;
    float speedFillUp = 0.1f;
    // Seconds the farthest slice must rest before the result.
    float maxTimeBeforeWinScreen = 1.0f;
    // Seconds after the launch when the result comes as the slices lie, rested or not: slices
    // launched hard enough (a huge "Power") would otherwise never settle and the level never end.
    float maxTimeLaunch = 15.0f;
    // Seconds the winning zones flash, and between two flash toggles.
    float maxTimeFlashing = 1.0f;
    float timeBetweenFlash = 0.1f;
    // Slice count to the ride station's local height, and to its tilt about its local x.
    platform::Curve camPosYByIngredients;
    platform::Curve camRotXByIngredients;
    // Slide gain of the riding slices, and how far the bottom slice may slide.
    float speedSliceMove = 0.005f;
    float offsetSliceMove = 0.1f;
    // Lean limit of a top slice (degrees) and lean speed (degrees per second).
    float offsetRot = 15.0f;
    float speedRotSlice = 200.0f;

    // The last launch force given to the slices (world axes).
    platform::Vec3 launchForce;

    // Starts the ride; called once by the stack manager when the burger sits in the car.
    void InitPickUp();
    // Steering, for every held touch of every frame of the ride, with its screen position in
    // pixels (only x is used: the left edge steers to -offsetTurn, the right to +offsetTurn).
    void MoveTurn(platform::Vec2 inputPos);
    // A tap of the boost: fills the gauge one step while the boost runs; nothing otherwise.
    void GoBoost();

    bool IsMove() const { return isMove_; }
    bool IsSpeedUp() const { return speedUp_; }
    bool IsFinishSpeedUp() const { return finishSpeedUp_; }
    bool IsLaunch() const { return isLaunch_; }
    bool IsFlashingMultiplierZone() const { return isFlashingMultiplierZone_; }
    bool IsMultiplierZoneWhiteMat() const { return zoneFlash_.IsMultiplierZoneWhiteMat(); }
    float CurrentTimeTurn() const { return currentTimeTurn_; }
    float CurrentTotalFill() const { return currentTotalFill_; }
    float CurrentTimeBeforeWinScreen() const { return currentTimeBeforeWinScreen_; }
    // The coins won, once the result is known (0 before).
    int32_t CountSlices() const { return countSlices_; }
    // Whether the result has been produced.
    bool HasResult() const { return hasResult_; }

protected:
    void OnTick() override;

private:
    void MovingCar();
    void ManageMoveSlicesInCar();
    void LeanSlice(platform::Transform& slice, float height, float mx);
    void StartBoostPhase();
    void SpeedUp();
    void ManageRotMoveCarToFinish();
    void LaunchSlices();
    void ManageLaunchOfSlices();
    void ProduceResult();
    // Flashes the zone group the winner entered last, or wins at once without one.
    void InitFlashZoneWhenWin(int32_t currentCountSlices, stacking::SliceBehaviour* betterSlice);
    void FlashingMultiplierZone();
    float Fill() const;
    void Pulse();
    void CallSetWin();

    float currentTimeBeforeWinScreen_ = 0.0f;
    float currentTimeLaunch_ = 0.0f;
    bool speedUp_ = false;
    bool finishSpeedUp_ = false;
    bool isMove_ = false;
    bool isLaunch_ = false;
    platform::Vec3 lastPosCam_;
    float currentTimeTurn_ = 0.0f;
    float currentTotalFill_ = 0.0f;
    platform::Vec3 lastPosCar_;
    // The winning zone group's renderers, their materials and the flash timers.
    MultiplierZoneFlash zoneFlash_;
    bool isFlashingMultiplierZone_ = false;
    int32_t countSlices_ = 0;
    bool hasResult_ = false;
};

}  // namespace car
