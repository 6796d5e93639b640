#include "scenes/StackingArea.h"

#include <memory>
#include <utility>

#include "feedback/CameraBehaviour.h"
#include "feedback/ColorParticles.h"
#include "feedback/TextSmashBehaviour.h"
#include "feedback/TutoHandBehaviour.h"
#include "platform/CameraShaker.h"
#include "platform/Quat.h"
#include "platform/SceneObject.h"
#include "platform/SoundEmitter.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "scenes/ScenePieces.h"
#include "scenes/SliceTemplates.h"
#include "scenes/meshes/BlockLetters.h"
#include "scenes/meshes/MeshBuilders.h"
#include "stacking/InputManager.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"

namespace scenes {

using platform::Color;
using platform::Quat;
using platform::SceneObject;
using platform::Vec3;

namespace {

// The heights of the sweep have to keep pace with the stack for a hundred slices and more.
// Slice id k sweeps kHeightBetween x k above the spawn points; after k - 1 accepted slices the
// stack top stands (k - 1) landing steps above the bun. A drop is accepted only when the ray
// from the slice's centre meets the stack within 5 units, and a sweeping slice must not dip
// into the stack, so the gap between the slice and the stack top must stay between 0 and about
// 4.8 for every id up to 111 (the lowest slice of the last wave at "Ingredients" 100).
//  - Every slice's collider is kSliceThickness (0.3) tall, whatever its kind, so every landing
//    adds the same step. Measured with our physics: 0.304 on average, slices coming to rest a
//    hair above the one below, with now and then a landing that sinks 0.05 to 0.08 in.
//  - The slices of a wave fall together, kHeightBetween apart, and their first contact
//    freezes them, so they must not touch on the way down: kHeightBetween is kSliceThickness
//    plus kWaveGap (0.01). A zero gap freezes a whole wave in the air; 0.005 already did not.
//  - So the gap grows by at most kHeightBetween minus the step, about 0.01 per slice, a
//    little more as the falls get longer. The first slice sweeps kFirstGap (0.15) above the
//    bun. Measured: one slice dropped at a time, 111 of them, the ray reaches 2.1; in play,
//    where the next wave is dropped while the last one still lands, it stays near 0.35 over
//    the default eleven slices and below 0.8 over 120 at "Ingredients" 100, well inside the
//    5 units; a fall takes a third to two thirds of a second.
//  - heightBetween is also the camera's rise per slice, so the camera keeps pace too.
constexpr float kWaveGap = 0.01f;
constexpr float kHeightBetween = kSliceThickness + kWaveGap;
constexpr float kFirstGap = 0.15f;
// The height of a notional slice 0, so that slice 1 sweeps kFirstGap above the bun.
constexpr float kSpawnHeight = kBaseThickness + kFirstGap + kSliceThickness * 0.5f - kHeightBetween;
// The sweep runs between x = -kSweepReach and +kSweepReach (and the same in z).
constexpr float kSweepReach = 4.0f;
// A tap counts while the lowest slice is within kStopWindow of the axis along its sweep. The
// window reaches past the widest the stack can be under a sweeping slice (slices land where
// they were dropped, so their discs spread to at most two radii from the axis): every position
// where the slice shows opaque, and a drop holds, lies inside it, and so does a band beyond
// the stack's edge where the slice is still see-through and a tap throws it off.
constexpr float kStopWindow = 2.0f * kSliceRadius;

// The camera looks at the stack from the front right, so slices from the left spawn point
// cross the screen from the left and those from the right one from the right; it stands high
// enough above the first slice to see the sweep and rises with every slice created. Looking
// along the diagonal keeps both sweeps within 2.8 units of the middle of a portrait screen,
// whose width is what limits the burger's size: the lens is as narrow as lets the far ends
// show whole and the near ends, at their turn, at least two thirds of the slice. It stays
// low enough that, sunk to the ride's height after the stacking, the burger is still in view.
constexpr Vec3 kCameraPosition{9.0f, kSpawnHeight + 6.2f, -9.0f};
constexpr Vec3 kCameraTarget{0.0f, kSpawnHeight - 0.8f, 0.0f};
constexpr float kFieldOfView = 52.0f;

platform::Template PreviewLine() {
    return {"PreviewLine", [](SceneObject& root) {
                auto& line = root.AddComponent<platform::LineRenderer>();
                line.useWorldSpace = false;
                line.points = {Vec3::Zero(), {0.0f, -5.0f, 0.0f}};
                line.color = {1.0f, 0.0f, 0.0f, 1.0f};
                line.width = 0.04f;
            }};
}

// A short puff of food crumbs and a ring of sparks; both take the slice's colour.
platform::Template Burst() {
    return {"SliceBurst", [](SceneObject& root) {
                root.AddComponent<platform::SoundEmitter>().sound = "pop";
                auto& crumbs = root.AddComponent<platform::ParticleSystem>();
                crumbs.burst = 24;
                crumbs.startSize = 0.18f;
                crumbs.startSpeed = 4.0f;
                crumbs.lifetime = 0.7f;
                crumbs.gravity = 9.0f;
                SceneObject& sparkObject = root.GetWorld().CreateObject("Sparks", &root);
                auto& sparks = sparkObject.AddComponent<platform::ParticleSystem>();
                sparks.burst = 12;
                sparks.startSize = 0.08f;
                sparks.startSpeed = 6.0f;
                sparks.lifetime = 0.4f;
                sparks.gravity = 0.0f;
                sparks.spreadDegrees = 90.0f;
                auto& colour = root.AddComponent<feedback::ColorParticles>();
                colour.particles = {&crumbs, &sparks};
            }};
}

// The praise badge: one of three words floats up from the slice and is gone after 1.5 s.
platform::Template PraiseText() {
    auto plate = Share(BuildBox({1.8f, 0.5f, 0.02f}, 2));
    const Color colours[] = {Color::Rgb(255, 220, 60), Color::Rgb(120, 230, 90),
                             Color::Rgb(255, 120, 200)};
    const char* const words[] = {"Great", "Perfect", "Awesome"};
    // The longest word fills most of the badge; dark ink reads on every colour of it.
    const float pixel = 1.8f * 0.88f / 41.0f;
    std::vector<std::shared_ptr<const platform::Mesh>> letters;
    for (const char* word : {"GREAT", "PERFECT", "AWESOME"}) {
        letters.push_back(Share(BuildBlockText(word, pixel, 0.02f)));
    }
    auto ink = MakePaint("PraiseInk", Color::Rgb(52, 30, 78), false, true);
    std::vector<std::shared_ptr<const platform::Material>> paints;
    for (const Color& c : colours) {
        paints.push_back(MakePaint("Praise", c, false, true));
    }
    return {"TextGreat", [plate, paints, words, letters, ink](SceneObject& root) {
                root.AddComponent<platform::SoundEmitter>().sound = "praise";
                auto& smash = root.AddComponent<feedback::TextSmashBehaviour>();
                smash.speed = 2.0f;
                for (std::size_t i = 0; i < paints.size(); ++i) {
                    SceneObject& word =
                        AddMeshChild(root, words[i], {0.0f, 0.6f, 0.0f}, plate, paints[i]);
                    word.GetTransform().SetLocalRotation(Quat::Euler(0.0f, -45.0f, 0.0f));
                    // On the face the stacking camera sees.
                    AddMeshChild(word, "Letters", {0.0f, 0.0f, -0.02f}, letters[i], ink);
                    word.SetActive(false);
                    smash.randomSprites.push_back(word.GetComponent<platform::MeshRenderer>());
                }
                root.GetWorld().Destroy(root, 1.5f);
            }};
}

// A station: a viewpoint with its own lens settings, which only lend their field of view.
SceneObject& Station(platform::World& world, std::string name, Vec3 position, Vec3 euler,
                     float fieldOfView) {
    SceneObject& station = world.CreateObject(std::move(name));
    station.GetTransform().SetPositionAndRotation(position, Quat::Euler(euler));
    auto& lens = station.AddComponent<platform::Camera>();
    lens.fieldOfView = fieldOfView;
    // Never drawn through: the game camera is the one lens the renderer uses.
    lens.SetEnabled(false);
    return station;
}

SceneObject& UiElement(platform::World& world, std::string name, SceneObject& parent,
                       platform::Vec2 anchor, platform::Vec2 offset, platform::Vec2 size) {
    SceneObject& element = world.CreateObject(std::move(name), &parent);
    auto& rect = element.AddComponent<platform::UiRect>();
    rect.anchor = anchor;
    rect.offset = offset;
    rect.size = size;
    return element;
}

// The tap hint: a hand that presses down and lifts over a spinning target in the lower half of
// the screen. Inactive until the sweep starts.
feedback::TutoHandBehaviour& TapHint(platform::World& world) {
    SceneObject& canvasObject = world.CreateObject("StackingHints");
    auto& canvas = canvasObject.AddComponent<platform::Canvas>();
    canvas.sortOrder = 1;
    const platform::Vec2 anchor{0.5f, 0.72f};
    SceneObject& hint = UiElement(world, "TutoStack", canvasObject, anchor, {}, {400.0f, 400.0f});
    SceneObject& zone = UiElement(world, "Zone", hint, {0.5f, 0.5f}, {}, {260.0f, 260.0f});
    auto& zoneImage = zone.AddComponent<platform::Image>();
    zoneImage.sprite = "TapZone";
    zoneImage.color = {1.0f, 1.0f, 1.0f, 0.7f};
    SceneObject& up = UiElement(world, "HandUp", hint, {0.5f, 0.5f}, {40.0f, 60.0f}, {1.0f, 1.0f});
    SceneObject& down =
        UiElement(world, "HandDown", hint, {0.5f, 0.5f}, {20.0f, 20.0f}, {1.0f, 1.0f});
    SceneObject& hand =
        UiElement(world, "Hand", hint, {0.5f, 0.5f}, {40.0f, 60.0f}, {180.0f, 220.0f});
    auto& handImage = hand.AddComponent<platform::Image>();
    handImage.sprite = "Hand";
    auto& tuto = hint.AddComponent<feedback::TutoHandBehaviour>();
    tuto.tutoHand = &handImage;
    tuto.zone = &zoneImage;
    tuto.waypoints = {down.Handle(), up.Handle()};
    tuto.speedMove = 300.0f;
    tuto.speedRot = 50.0f;
    hint.SetActive(false);
    return tuto;
}

}  // namespace

StackingArea BuildStackingArea(platform::World& world) {
    const SliceTemplates food = MakeSliceTemplates();
    StackingArea area;

    SceneObject& foodParent = world.CreateObject("FoodParent");
    SceneObject& base = world.Instantiate(food.bottomBun, &foodParent);
    base.GetTransform().SetLocalPosition({0.0f, kBaseThickness * 0.5f, 0.0f});

    SceneObject& left = world.CreateObject("LeftSpawnPos");
    left.GetTransform().SetPosition({-kSweepReach, kSpawnHeight, 0.0f});
    SceneObject& right = world.CreateObject("RightSpawnPos");
    right.GetTransform().SetPosition({0.0f, kSpawnHeight, kSweepReach});

    SceneObject& cameraObject = world.CreateObject("MainCamera");
    cameraObject.GetTransform().SetPositionAndRotation(
        kCameraPosition, Quat::LookRotation(kCameraTarget - kCameraPosition));
    auto& lens = cameraObject.AddComponent<platform::Camera>();
    lens.fieldOfView = kFieldOfView;
    cameraObject.AddComponent<platform::CameraShaker>();
    auto& director = cameraObject.AddComponent<feedback::CameraBehaviour>();
    director.cam = &lens;
    // Into a station in about a second, whatever the burger's height.
    director.speedCam = 12.0f;
    director.speedRot = 90.0f;
    SceneObject& rideStation =
        Station(world, "CamCarStation", {0.0f, 5.0f, -9.0f}, {18.0f, 0.0f, 0.0f}, 60.0f);
    SceneObject& finishStation =
        Station(world, "CamFinishStation", {10.0f, 7.0f, 0.0f}, {20.0f, -60.0f, 0.0f}, 65.0f);
    director.parentCamCar = rideStation.GetComponent<platform::Camera>();
    director.parentCamFinish = finishStation.GetComponent<platform::Camera>();

    SceneObject& managers = world.CreateObject("StackingManagers");
    auto& stack = managers.AddComponent<stacking::StackManager>();
    auto& input = managers.AddComponent<stacking::InputManager>();
    input.stackManager = &stack;

    // The bread top is raised by heightBetween x the last id at the hand-over: placed here,
    // its bottom then stands where the slice after the last would have swept.
    platform::Template top = food.breadTop;
    top.build = [build = food.breadTop.build](SceneObject& root) {
        build(root);
        const float bottom = kSpawnHeight + kHeightBetween - kSliceThickness * 0.5f;
        root.GetTransform().SetLocalPosition({0.0f, bottom + kBreadTopHeight * 0.5f, 0.0f});
    };

    stack.inputManager = &input;
    stack.cam = &director;
    stack.tutoStack = &TapHint(world);
    stack.whiteMat = MakePaint("SliceFlash", Color::White(), false, true);
    stack.leftSpawnPos = left.Handle();
    stack.rightSpawnPos = right.Handle();
    stack.foodParent = foodParent.Handle();
    stack.explosionTemplate = Burst();
    stack.textGreatTemplate = PraiseText();
    stack.previewLineTemplate = PreviewLine();
    stack.breadTop = std::move(top);
    stack.steak = food.steak;
    stack.salad = food.salad;
    stack.cheese = food.cheese;
    stack.slicesTemplates = food.pool;
    stack.allSlices = {base.GetComponent<stacking::SliceBehaviour>()};
    stack.heightBetween = kHeightBetween;
    stack.offsetPosStop = kStopWindow;

    area.stackManager = &stack;
    area.inputManager = &input;
    area.camera = &director;
    area.tutoStack = stack.tutoStack.Get();
    area.foodParent = &foodParent;
    area.rideStation = &rideStation;
    area.finishStation = &finishStation;
    return area;
}

}  // namespace scenes
