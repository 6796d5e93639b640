/*
 * Assembles the player's car in code from boxes, cylinders and particle systems, and supplies the
 * landing effect that its collision component uses. BuildCar creates the root, then passes it to
 * helpers that hang the body, wheels, sprays and runner on it as children, so the whole set moves
 * with the root. CarParts collects pointers along the way, and the last step copies them into
 * CarBehaviour, so the helpers have to run before that wiring. Positions are local to the car: y 0
 * is the road and +z is forward.
 */
#include "scenes/CarTemplates.h"

#include "car/CarBehaviour.h"
#include "car/CarCollision.h"
#include "feedback/MoveBetwen2Pos.h"
#include "feedback/PlayGroupParticles.h"
#include "feedback/RotationBehavior.h"
#include "platform/Collider.h"
#include "platform/Quat.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/SoundEmitter.h"
#include "platform/World.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/ScenePieces.h"
#include "scenes/meshes/MeshBuilders.h"

namespace scenes {

using platform::Color;
using platform::Quat;
using platform::SceneObject;
using platform::Vec3;

namespace {

// Used for both the drawn chassis and the box collider, so a change here alters what is seen and
// what is solid together.
constexpr Vec3 kChassisSize{2.6f, 0.7f, 4.4f};
// Puts the chassis top at 1.0 + 0.35 = 1.35, exactly where the underside of the 0.1 thick deck
// plate lies (1.45 - 0.1). It is not derived from kCarDeckHeight, so moving the deck means
// adjusting this as well.
constexpr float kChassisY = 1.0f;
constexpr float kWheelRadius = 0.45f;
// Turns a particle system's up axis, along which it sprays, to point behind the car.
const Quat kSprayBack = Quat::Euler(-90.0f, 0.0f, 0.0f);

// Builds one tyre mesh, one hub mesh and two paints, then reuses them for the four wheels at the
// corners x = ±1.2, z = ±1.4.
void AddWheels(SceneObject& car) {
    CylinderShape shape;
    shape.radius = kWheelRadius;
    shape.height = 0.35f;
    shape.bevel = 0.08f;
    auto tyre = Share(BuildCylinder(shape));
    CylinderShape hubShape;
    hubShape.radius = 0.22f;
    // Slightly longer than the tyre's 0.35, so the hub stands out 0.01 on each side instead of
    // lying in the same plane as the tyre's face, where the two would flicker.
    hubShape.height = 0.37f;
    auto hub = Share(BuildCylinder(hubShape));
    auto rubber = MakePaint("CarTyre", Color::Rgb(30, 30, 36));
    auto chrome = MakePaint("CarHub", Color::Rgb(210, 215, 225));
    for (float x : {-1.2f, 1.2f}) {
        for (float z : {-1.4f, 1.4f}) {
            SceneObject& axle = car.GetWorld().CreateObject("Wheel", &car);
            // A centre one radius above the origin makes the tyre just touch the road at y 0.
            axle.GetTransform().SetLocalPosition({x, kWheelRadius, z});
            // Lying on its side, the cylinder's own y axis is the axle; it spins about it.
            axle.GetTransform().SetLocalRotation(Quat::Euler(0.0f, 0.0f, 90.0f));
            // The spin sits on the axle object, so the tyre and hub beneath it turn together.
            auto& spin = axle.AddComponent<feedback::RotationBehavior>();
            spin.speed = 720.0f;
            AddMeshChild(axle, "Tyre", {}, tyre, rubber);
            AddMeshChild(axle, "Hub", {}, hub, chrome);
        }
    }
}

// Adds only drawn parts; what is solid is the single box collider made in BuildCar.
void AddBody(SceneObject& car) {
    auto red = MakePaint("CarBody", Color::Rgb(230, 50, 60));
    auto darkRed = MakePaint("CarTrim", Color::Rgb(160, 30, 40));
    auto plate = MakePaint("CarDeck", Color::Rgb(250, 250, 245));
    auto lamp = MakePaint("CarLamp", Color::Rgb(255, 240, 150), false, true);
    AddMeshChild(car, "Chassis", {0.0f, kChassisY, 0.0f}, Share(BuildBox(kChassisSize, 2)), red);
    // Spans z 2.15 to 2.45, so it sinks 0.05 into the chassis front at 2.2 and leaves no gap.
    AddMeshChild(car, "Bumper", {0.0f, 0.7f, 2.3f}, Share(BuildBox({2.7f, 0.3f, 0.3f}, 1)),
                 darkRed);
    AddMeshChild(car, "Spoiler", {0.0f, 1.6f, -2.0f}, Share(BuildBox({2.4f, 0.1f, 0.5f}, 1)),
                 darkRed);
    CylinderShape deck;
    deck.radius = 1.5f;
    deck.height = 0.1f;
    deck.bevel = 0.03f;
    // The centre is half the plate's height below kCarDeckHeight, which puts its upper face at
    // 1.45, level with the top of the collider.
    AddMeshChild(car, "Deck", {0.0f, kCarDeckHeight - 0.05f, 0.0f}, Share(BuildCylinder(deck)),
                 plate);
    auto lampMesh = Share(BuildBox({0.4f, 0.2f, 0.05f}, 1));
    for (float x : {-0.9f, 0.9f}) {
        // The lamp is 0.05 deep, so at z 2.21 its face reaches 2.235, just proud of the chassis
        // front at 2.2.
        AddMeshChild(car, "Headlight", {x, 1.05f, 2.21f}, lampMesh, lamp);
    }
}

// Makes a backward spray that does not start by itself. It is not entered in any group: the caller
// must add the returned system to a PlayGroupParticles and set its colour, rate or burst.
platform::ParticleSystem& AddSpray(SceneObject& parent, const char* name, Vec3 at) {
    SceneObject& o = parent.GetWorld().CreateObject(name, &parent);
    o.GetTransform().SetLocalPosition(at);
    o.GetTransform().SetLocalRotation(kSprayBack);
    auto& s = o.AddComponent<platform::ParticleSystem>();
    s.playOnCreate = false;
    s.spreadDegrees = 15.0f;
    s.gravity = 0.0f;
    return s;
}

// Fills parts.boostParticle and parts.dashParticles, which BuildCar later hands to CarBehaviour.
void AddEffects(SceneObject& car, CarParts& parts) {
    platform::World& w = car.GetWorld();
    SceneObject& boost = w.CreateObject("BoostTrail", &car);
    auto& trail = boost.AddComponent<feedback::PlayGroupParticles>();
    for (float x : {-0.8f, 0.8f}) {
        auto& s = AddSpray(boost, "Exhaust", {x, 0.7f, -2.3f});
        // A steady stream rather than a puff: looping, with no burst. At 60 a second and a 0.4
        // second life, about 24 particles are alive per exhaust.
        s.loop = true;
        s.rate = 60.0f;
        s.burst = 0;
        s.startColor = Color::Rgb(120, 200, 255);
        s.startSpeed = 6.0f;
        s.lifetime = 0.4f;
        trail.particles.emplace_back(&s);
    }
    parts.boostParticle = &trail;

    // Each quarter of the gauge bursts bigger and hotter, so the player sees the gauge grow.
    const Color colours[] = {Color::Rgb(255, 255, 255), Color::Rgb(255, 230, 90),
                             Color::Rgb(255, 150, 40), Color::Rgb(255, 60, 40)};
    // Each quarter gets a group of its own so that it can be played alone. The groups are appended
    // in rising order, so index 0 is the weakest burst and index 3 the strongest.
    for (int k = 0; k < 4; ++k) {
        SceneObject& group = w.CreateObject("Dash", &car);
        auto& dash = group.AddComponent<feedback::PlayGroupParticles>();
        auto& s = AddSpray(group, "DashBurst", {0.0f, 0.8f, -2.4f});
        s.startColor = colours[k];
        // Gives 8, 14, 20 and 26 particles for k = 0 to 3, while the size grows from 0.2 to 0.44
        // and the speed from 5 to 11.
        s.burst = 8 + 6 * k;
        s.startSize = 0.2f + 0.08f * static_cast<float>(k);
        s.startSpeed = 5.0f + 2.0f * static_cast<float>(k);
        s.lifetime = 0.35f;
        s.spreadDegrees = 25.0f;
        dash.particles.emplace_back(&s);
        parts.dashParticles.emplace_back(&dash);
    }
}

// A runner on the grass by the road who bobs as she keeps pace with the car, a little ahead of
// it on the left: inside the ride camera's view on the narrowest portrait screens.
constexpr Vec3 kRunnerPlace{-5.2f, 0.0f, 14.0f};

// The runner object stays at the car's origin and the offset lies in the two stride markers. These
// are siblings of the figure, not its children, so they keep their place beside the car while the
// figure moves between them.
SceneObject& AddRunner(SceneObject& car) {
    platform::World& w = car.GetWorld();
    SceneObject& runner = w.CreateObject("RunningGirl", &car);
    SceneObject& low = w.CreateObject("StrideLow", &runner);
    low.GetTransform().SetLocalPosition(kRunnerPlace);
    SceneObject& high = w.CreateObject("StrideHigh", &runner);
    high.GetTransform().SetLocalPosition(kRunnerPlace + Vec3{0.0f, 0.35f, 0.0f});
    SceneObject& figure = w.CreateObject("Figure", &runner);
    auto& stride = figure.AddComponent<feedback::MoveBetwen2Pos>();
    stride.pos1 = low.Handle();
    stride.pos2 = high.Handle();
    stride.speed = 3.0f;
    CylinderShape bodyShape;
    bodyShape.radius = 0.3f;
    bodyShape.height = 1.1f;
    bodyShape.bevel = 0.25f;
    // The body spans y 0.4 to 1.5: it overlaps the legs, which end at 0.5, and stops just under
    // the head, which begins at 1.52.
    AddMeshChild(figure, "Body", {0.0f, 0.95f, 0.0f}, Share(BuildCylinder(bodyShape)),
                 MakePaint("RunnerShirt", Color::Rgb(255, 120, 190)));
    AddMeshChild(figure, "Head", {0.0f, 1.8f, 0.0f}, Share(BuildSphere(0.28f, 16, 10)),
                 MakePaint("RunnerSkin", Color::Rgb(245, 200, 160)));
    auto leg = Share(BuildBox({0.16f, 0.5f, 0.16f}, 1));
    auto trousers = MakePaint("RunnerLegs", Color::Rgb(60, 70, 140));
    for (float x : {-0.12f, 0.12f}) {
        AddMeshChild(figure, "Leg", {x, 0.25f, 0.0f}, leg, trousers);
    }
    // Switching off the parent hides the figure and its parts at once, so activating this one
    // object brings the whole runner back.
    runner.SetActive(false);
    return runner;
}

}  // namespace

// The pointers in the returned CarParts refer to objects that live in the world, so they are good
// only while the car exists.
CarParts BuildCar(platform::World& w, Vec3 position) {
    CarParts parts;
    SceneObject& car = w.CreateObject("Car");
    car.GetTransform().SetPosition(position);
    parts.root = &car;
    parts.body = &car.AddComponent<platform::Rigidbody>();
    parts.body->SetKinematic(true);
    auto& box = car.AddComponent<platform::BoxCollider>();
    box.SetSize(kChassisSize);
    // The solid chassis reaches up to the deck, where the burger's base stands: the base
    // settles on it without a drop, and the stack above, which rides as it was stacked, keeps
    // touching the base.
    box.SetCenter({0.0f, kCarDeckHeight - kChassisSize.y * 0.5f, 0.0f});
    AddBody(car);
    AddWheels(car);
    AddEffects(car, parts);
    parts.runningGirl = &AddRunner(car);

    SceneObject& carrier = w.CreateObject("PickUpParent", &car);
    // Its origin is on the deck's upper face, so a child at local y 0 stands exactly on the plate.
    carrier.GetTransform().SetLocalPosition({0.0f, kCarDeckHeight, 0.0f});
    parts.pickUpParent = &carrier;

    parts.collision = &car.AddComponent<car::CarCollision>();
    parts.collision->groundParticleTemplate = CarLandingTemplate();
    parts.behaviour = &car.AddComponent<car::CarBehaviour>();
    car::CarBehaviour& b = *parts.behaviour;
    b.rigid = parts.body;
    b.pickUpParent = carrier.Handle();
    b.runningGirl = parts.runningGirl->Handle();
    // Relies on AddEffects having filled these groups; wired earlier, the car would be given an
    // empty list.
    b.dashParticles = parts.dashParticles;
    b.boostParticle = parts.boostParticle;
    return parts;
}

// Nothing is created when this is called: the lambda holds the recipe and adds the sound and the
// particles to the root it is given.
platform::Template CarLandingTemplate() {
    return {"CarLanding", [](SceneObject& root) {
                root.AddComponent<platform::SoundEmitter>().sound = "thud";
                auto& ring = root.AddComponent<platform::ParticleSystem>();
                ring.startColor = Color{1.0f, 1.0f, 1.0f, 0.8f};
                ring.burst = 30;
                ring.startSpeed = 3.0f;
                ring.startSize = 0.25f;
                ring.lifetime = 0.6f;
                ring.gravity = 1.5f;
                ring.spreadDegrees = 90.0f;
            }};
}

}  // namespace scenes
