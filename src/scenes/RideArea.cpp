#include "scenes/RideArea.h"

#include <iterator>
#include <utility>
#include <vector>

#include "car/CarBehaviour.h"
#include "feedback/CameraBehaviour.h"
#include "feedback/TutoHandBehaviour.h"
#include "platform/Color.h"
#include "platform/Curve.h"
#include "platform/Quat.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "scenes/CarTemplates.h"
#include "scenes/RideHud.h"
#include "scenes/ScenePieces.h"
#include "scenes/StackingArea.h"
#include "scenes/StationPlacer.h"
#include "stacking/StackManager.h"

namespace scenes {

using platform::Quat;
using platform::SceneObject;
using platform::Vec3;

namespace {

// The car's origin rests on the road, so the deck, and the burger base on it, stand at y = 0.
constexpr Vec3 kCarStart{0.0f, -kCarDeckHeight, 0.0f};
constexpr int kStartPieces = 3;
// Where the road builder puts the finish road with its default ten parts: the end of the
// tenth part. Authored there too, so the scene reads the same before it is placed.
constexpr float kFinishPlacement = 10.0f * kRoadPartLength + 10.0f;

// The ride station stands behind the burger, high enough to see the road ahead over its top
// and tilted down onto it, both more the taller the burger grows (a slice adds 0.3 to its
// height): by slice count, its height above the car's origin and its tilt down. From 30
// slices on they put the bread top a quarter of the screen down and the car's deck near the
// bottom, as far as a 60-degree lens 10 units behind allows; below that the burger stands in
// the lower half, under the road ahead.
struct StationKey {
    float slices;
    float height;
    float tilt;
};
constexpr StationKey kRideStation[] = {
    {1.0f, 6.0f, 17.0f},   {13.0f, 10.0f, 24.0f}, {30.0f, 15.0f, 33.0f},
    {60.0f, 26.0f, 46.0f}, {90.0f, 37.0f, 53.0f}, {120.0f, 47.0f, 56.0f},
};
constexpr float kRideStationBack = -10.0f;

// The finish station rides a little to the right of the car, as high and as tilted as the ride
// station for the burger it carries; the boost line moves it 10 units back, next to the ride
// station, so the camera's move between them is short, and the launch leaves it there, 20 behind
// the farthest slice, looking down the strip.
constexpr Vec3 kFinishStation{1.5f, 10.0f, 2.0f};
constexpr float kFinishStationYaw = -3.0f;

// The launch push, sized to slices of about a kilogram on the finish strip of 20 zones of 5
// units: the default burger of 13 slices, tapped to a full gauge, leaves the car at 8 to 20
// units a second by mass and slides over 2 to 6 zones (a multiplier of 1.4 to 2.2), the
// lighter and higher slices farthest. More slices and the "Power" upgrade push harder, but a
// slice adds only a twentieth of the base to the forward push (the launch's own growth with
// the slice count already doubles it at 100 slices), so a tall burger's slices still come
// down on the strip, the farthest at the backstop, rather than flying past everything.
constexpr float kLaunchForceX = 240.0f;
constexpr float kLaunchGrowthX = 0.05f;
constexpr float kLaunchForceY = 8.0f;

// The screen's edges steer a little past the side lanes, so a thumb need not reach the very
// edge to take a side lane; the burger stays over the road there.
constexpr float kSteeringReach = kLaneOffset + 0.6f;
// Sideways fast enough to change lanes in under a second, while the car covers less than a
// quarter of a road part.
constexpr float kSpeedTurn = 3.5f;

// The gauge: a tap adds kFillPerTap and it drains kDrainPerSecond, so it climbs while the
// player taps faster than kDrainPerSecond / kFillPerTap (5) times a second and sinks below
// that. At 8 taps a second it stays between 1 - 1.5 / 8 (0.81) and full; at 3 it falls back to
// nothing between taps, never above 0.3. Each tap moves the bar visibly.
constexpr float kFillPerTap = 0.3f;
constexpr float kDrainPerSecond = 1.5f;

platform::Curve StationCurve(float StationKey::*value) {
    std::vector<platform::Keyframe> keys;
    constexpr std::size_t count = std::size(kRideStation);
    for (std::size_t i = 0; i < count; ++i) {
        // Slopes through the neighbours, so the station glides on as the burger grows.
        const StationKey& before = kRideStation[i == 0 ? 0 : i - 1];
        const StationKey& after = kRideStation[i + 1 == count ? i : i + 1];
        const float slope = (after.*value - before.*value) / (after.slices - before.slices);
        keys.push_back({kRideStation[i].slices, kRideStation[i].*value, slope, slope});
    }
    return platform::Curve(std::move(keys));
}

void PutOnCar(SceneObject& station, SceneObject& car, Vec3 localPosition, Vec3 euler) {
    platform::Transform& t = station.GetTransform();
    t.SetParent(&car.GetTransform(), false);
    t.SetLocalPosition(localPosition);
    t.SetLocalRotation(Quat::Euler(euler));
}

}  // namespace

RideArea BuildRideArea(platform::World& world, const StackingArea& area, const RideHud& hud) {
    RideArea ride;
    SceneObject& road = world.CreateObject("Road");
    road.GetTransform().SetPosition(kCarStart);
    ride.roadTemplates = MakeRoadTemplates();
    ride.lastRoadPart = &BuildRoadStart(road, ride.roadTemplates, kStartPieces);
    ride.finish = BuildFinishRoad(world, &road, {0.0f, kCarStart.y, kFinishPlacement});

    const CarParts parts = BuildCar(world, kCarStart);
    SceneObject& carObject = *parts.root;
    PutOnCar(*area.rideStation, carObject, {0.0f, kRideStation[1].height, kRideStationBack},
             {kRideStation[1].tilt, 0.0f, 0.0f});
    PutOnCar(*area.finishStation, carObject, kFinishStation,
             {kRideStation[1].tilt, kFinishStationYaw, 0.0f});

    car::CarBehaviour& car = *parts.behaviour;
    car.tutoMove = hud.tutoMove;
    car.tutoSpam = hud.tutoSpam;
    car.particleGroundTemplate = GroundParticleTemplate();
    car.particleCollisionEnd = FinishBurstTemplate();
    car.particleMultiplier = MultiplierParticleTemplate();
    car.finishRoad = ride.finish.root->Handle();
    car.wallParticles = ride.finish.wallParticles;
    car.destinationPos = ride.finish.destinationPos->Handle();
    car.finishPos = ride.finish.finishPos->Handle();
    car.cam = area.camera;
    car.parentCamPickUp = area.rideStation->Handle();
    car.parentCamFinish = area.finishStation->Handle();
    car.whiteMat = MakePaint("ZoneFlash", platform::Color::White(), false, true);
    car.fillSpeedUp = hud.gauge;
    car.camPosYByIngredients = StationCurve(&StationKey::height);
    car.camRotXByIngredients = StationCurve(&StationKey::tilt);
    for (SceneObject* station : {area.rideStation, area.finishStation}) {
        auto& placer = station->AddComponent<StationPlacer>();
        placer.stackManager = area.stackManager;
        placer.car = &car;
        placer.heightBySlices = car.camPosYByIngredients;
        placer.tiltBySlices = car.camRotXByIngredients;
        placer.untilBoost = station == area.finishStation;
    }
    car.offsetTurn = kSteeringReach;
    car.speedTurn = kSpeedTurn;
    car.speedFillUp = kFillPerTap;
    car.speedFillDown = kDrainPerSecond;
    car.initLaunchForceX = kLaunchForceX;
    car.ratioLaunchForceX = kLaunchGrowthX;
    car.initLaunchForceY = kLaunchForceY;
    ride.car = &car;
    return ride;
}

}  // namespace scenes
