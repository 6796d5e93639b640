/*
 * Builds the world that the car tests run in and keeps pointers and handles to the parts they
 * drive or check. Loading writes the store, passes the build step to the engine as its fixture and
 * opens play last. The build creates the objects, parents before children, and wires most of the
 * car's references at the end, once their targets exist. The pointers do not own anything: they
 * hold only while the test engine's world keeps the components. Load a scene object once, since a
 * second build would append to the slice list.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "car/CarBehaviour.h"
#include "feedback/CameraBehaviour.h"
#include "feedback/PlayGroupParticles.h"
#include "feedback/TutoHandBehaviour.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/Collider.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "stacking/InputManager.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"
#include "support/TestEngine.h"

namespace car_testing {

// A small car scene: the game and level managers, a stack of slices on the car's carrier, the
// camera riding on the finish station, the gauge, the two hints, the effect groups and the
// lines of the road. No road surface: the slices are kinematic unless asked otherwise, so
// the car's own rules are what moves them.
struct CarScene {
    // A destinationZ behind carZ starts the car already past the boost line, as the finish tests
    // do with -1. The finishZ value places both the finish road and the finish point, and the two
    // camera stations are set relative to carZ.
    struct Options {
        int slices = 5;
        float carZ = 0.0f;
        float destinationZ = 100.0f;
        float finishZ = 200.0f;
        // When false, the slices are dynamic bodies that physics moves, with no road below to
        // catch them.
        bool kinematicSlices = true;
    };

    static constexpr float kCarY = 0.5f;
    static constexpr float kSliceHeight = 0.3f;

    flow::GameManager* game = nullptr;
    flow::LevelManager* level = nullptr;
    stacking::InputManager* input = nullptr;
    stacking::StackManager* stack = nullptr;
    car::CarBehaviour* car = nullptr;
    platform::Rigidbody* carBody = nullptr;
    feedback::CameraBehaviour* cam = nullptr;
    platform::Image* gauge = nullptr;
    platform::TextLabel* multiplierText = nullptr;
    platform::TextLabel* wonCoinsText = nullptr;
    feedback::TutoHandBehaviour* tutoMove = nullptr;
    feedback::TutoHandBehaviour* tutoSpam = nullptr;
    // Bottom to top, in creation order. The stack manager's own list loses slices that fall off,
    // but this one keeps them, so an entry must not be used once its object has been destroyed.
    std::vector<stacking::SliceBehaviour*> slices;
    std::array<platform::ParticleSystem*, 4> dash{};
    platform::ParticleSystem* boost = nullptr;
    platform::ParticleSystem* wall = nullptr;
    platform::ObjectHandle finishRoad;
    platform::ObjectHandle finishStation;
    platform::ObjectHandle rideStation;
    platform::ObjectHandle foodParent;
    platform::ObjectHandle runningGirl;
    platform::ObjectHandle gaugePanel;
    platform::ObjectHandle finishPos;

    // Builds the scene, runs its first frame and opens play.
    void Load(testing_support::TestEngine& t, Options o) {
        t.Store().WriteInt("Vibration", 1);
        t.LoadFixture([this, o](platform::World& w) { Build(w, o); });
        // Has to follow the fixture, because the pointer is null until the build has run.
        game->inGame = true;
    }

    // Adds a particle system that does not start by itself, so a test that finds it playing knows
    // the code under test started it.
    static platform::ParticleSystem& Quiet(platform::SceneObject& o) {
        auto& s = o.AddComponent<platform::ParticleSystem>();
        s.playOnCreate = false;
        return s;
    }

    // The builder adds nothing: the name alone is enough for tests to find or count what was
    // spawned.
    static platform::Template Named(std::string name) {
        return {name, [](platform::SceneObject&) {}};
    }

    // Objects anywhere in the world with this name.
    static int CountNamed(platform::World& w, const std::string& name) {
        std::vector<platform::SceneObject*> roots;
        w.Roots(roots);
        int count = 0;
        for (platform::SceneObject* r : roots) {
            count += CountIn(*r, name);
        }
        return count;
    }

private:
    // Counts the object itself and then its whole subtree, so effects spawned under a parent are
    // found and a match beneath another match counts as well.
    static int CountIn(platform::SceneObject& o, const std::string& name) {
        int count = o.Name() == name ? 1 : 0;
        for (std::size_t i = 0; i < o.GetTransform().ChildCount(); ++i) {
            count += CountIn(o.GetTransform().Child(i).Object(), name);
        }
        return count;
    }

    void Build(platform::World& w, const Options& o) {
        game = &w.CreateObject("GameManager").AddComponent<flow::GameManager>();
        level = &w.CreateObject("LevelManager").AddComponent<flow::LevelManager>();
        game->levelManager = level;
        level->gameManager = game;
        wonCoinsText = &w.CreateObject("WonCoins").AddComponent<platform::TextLabel>();
        level->textWonCoins = wonCoinsText;
        input = &w.CreateObject("Input").AddComponent<stacking::InputManager>();
        input->gameManager = game;
        stack = &w.CreateObject("Stack").AddComponent<stacking::StackManager>();

        platform::SceneObject& carObject = w.CreateObject("Car");
        carObject.GetTransform().SetPosition({0.0f, kCarY, o.carZ});
        carBody = &carObject.AddComponent<platform::Rigidbody>();
        carBody->SetUseGravity(false);
        // Dynamic as in the game, without gravity, and clear of the slices on its carrier.
        carObject.AddComponent<platform::BoxCollider>().SetSize({2.0f, 0.6f, 4.0f});
        car = &carObject.AddComponent<car::CarBehaviour>();
        platform::SceneObject& carrier = w.CreateObject("PickUpParent", &carObject);
        // With the car at y = 0.5 this puts the carrier at 1.0, while the car's box ends at 0.5 +
        // 0.3 = 0.8. The gap of 0.2 keeps the lowest slice from touching the car.
        carrier.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        platform::SceneObject& food = w.CreateObject("FoodParent", &carrier);
        foodParent = food.Handle();
        stack->foodParent = foodParent;
        for (int i = 0; i < o.slices; ++i) {
            platform::SceneObject& s = w.CreateObject("Slice", &food);
            // Centres lie half a slice above each multiple of the height: 0.15, 0.45, 0.75 and so
            // on. The boxes have the same height, so neighbours meet face to face without
            // overlapping.
            s.GetTransform().SetLocalPosition(
                {0.0f, kSliceHeight * (static_cast<float>(i) + 0.5f), 0.0f});
            auto& body = s.AddComponent<platform::Rigidbody>();
            body.SetKinematic(o.kinematicSlices);
            s.AddComponent<platform::BoxCollider>().SetSize({1.4f, kSliceHeight, 1.4f});
            auto& slice = s.AddComponent<stacking::SliceBehaviour>();
            // Riding, as after the hand-over: upward motion is no longer cancelled.
            slice.StuckInCar();
            stack->allSlices.emplace_back(&slice);
            slices.push_back(&slice);
        }

        platform::SceneObject& finishStationObject = w.CreateObject("FinishStation");
        finishStationObject.GetTransform().SetPosition({0.0f, 5.0f, o.carZ - 10.0f});
        auto& finishLens = finishStationObject.AddComponent<platform::Camera>();
        finishStation = finishStationObject.Handle();
        platform::SceneObject& rideStationObject = w.CreateObject("RideStation");
        // The ride station test measures from this height: rising 5 units per second, it expects 4
        // + 5/60 after one frame.
        rideStationObject.GetTransform().SetPosition({0.0f, 4.0f, o.carZ - 8.0f});
        auto& rideLens = rideStationObject.AddComponent<platform::Camera>();
        rideStation = rideStationObject.Handle();
        // Starts under the finish station, so that its move to the ride station shows up as a
        // change of parent.
        platform::SceneObject& camera = w.CreateObject("Camera", &finishStationObject);
        cam = &camera.AddComponent<feedback::CameraBehaviour>();
        cam->cam = &camera.AddComponent<platform::Camera>();
        // The camera gets the stations' Camera components here and the car gets the same stations
        // as object handles below; both must refer to the same pair.
        cam->parentCamCar = &rideLens;
        cam->parentCamFinish = &finishLens;

        platform::SceneObject& panel = w.CreateObject("GaugePanel");
        gauge = &w.CreateObject("Gauge", &panel).AddComponent<platform::Image>();
        gauge->SetFillAmount(0.0f);
        // Deactivating the panel also hides the gauge, which is its child.
        panel.SetActive(false);
        gaugePanel = panel.Handle();

        platform::SceneObject& moveHint = w.CreateObject("TutoMove");
        tutoMove = &moveHint.AddComponent<feedback::TutoHandBehaviour>();
        moveHint.SetActive(false);
        platform::SceneObject& spamHint = w.CreateObject("TutoSpam");
        tutoSpam = &spamHint.AddComponent<feedback::TutoHandBehaviour>();
        spamHint.SetActive(false);
        platform::SceneObject& girl = w.CreateObject("RunningGirl");
        girl.SetActive(false);
        runningGirl = girl.Handle();

        for (std::size_t k = 0; k < dash.size(); ++k) {
            platform::SceneObject& d = w.CreateObject("Dash");
            dash[k] = &Quiet(d);
            // Each dash effect has a group of its own, because the car takes a list of groups.
            d.AddComponent<feedback::PlayGroupParticles>().particles = {dash[k]};
            car->dashParticles.emplace_back(d.GetComponent<feedback::PlayGroupParticles>());
        }
        platform::SceneObject& boostObject = w.CreateObject("Boost");
        boost = &Quiet(boostObject);
        auto& boostGroup = boostObject.AddComponent<feedback::PlayGroupParticles>();
        boostGroup.particles = {boost};
        wall = &Quiet(w.CreateObject("Wall"));

        // Turned so that its right axis points back along the road: the launch goes forward.
        platform::SceneObject& finish = w.CreateObject("FinishRoad");
        finish.GetTransform().SetPosition({0.0f, 0.0f, o.finishZ});
        // A yaw of 90 degrees turns the right axis from +x to -z. Without it the launch would go
        // sideways, and the tests that expect a force along z and none along x would fail.
        finish.GetTransform().SetRotation(platform::Quat::Euler(0.0f, 90.0f, 0.0f));
        finishRoad = finish.Handle();
        platform::SceneObject& destination = w.CreateObject("DestinationPos");
        destination.GetTransform().SetPosition({0.0f, 0.0f, o.destinationZ});
        platform::SceneObject& finishPoint = w.CreateObject("FinishPos");
        // The finish tests place the line two units before this point: with finishZ = 3 it lies at
        // z = 1, one unit ahead of a car at 0.
        finishPoint.GetTransform().SetPosition({0.0f, 0.0f, o.finishZ});
        finishPos = finishPoint.Handle();
        multiplierText = &w.CreateObject("MultiplierText").AddComponent<platform::TextLabel>();

        car->gameManager = game;
        car->levelManager = level;
        car->inputManager = input;
        car->stackManager = stack;
        car->tutoMove = tutoMove;
        car->tutoSpam = tutoSpam;
        car->rigid = carBody;
        // The three templates need different names, since tests tell the spawned effects apart by
        // name only.
        car->particleGroundTemplate = Named("GroundDust");
        car->particleCollisionEnd = Named("FinishBurst");
        car->particleMultiplier = Named("MultiplierBurst");
        car->finishRoad = finishRoad;
        car->runningGirl = runningGirl;
        car->boostParticle = &boostGroup;
        car->wallParticles = {wall};
        car->destinationPos = destination.Handle();
        car->finishPos = finishPos;
        car->cam = cam;
        car->parentCamPickUp = rideStation;
        car->parentCamFinish = finishStation;
        // The car gets the carrier, whereas the stack manager was given the food parent one level
        // below, the object that the finish test expects to have no parent after the launch.
        car->pickUpParent = carrier.Handle();
        car->fillSpeedUp = gauge;
        car->textMultiplerTotal = multiplierText;
    }
};

}  // namespace car_testing
