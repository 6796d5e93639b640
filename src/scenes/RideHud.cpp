#include "scenes/RideHud.h"

#include "feedback/TutoHandBehaviour.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "scenes/UiPieces.h"

namespace scenes {

namespace {

using namespace ui_colors;

// Where the hints play: the lower part of the screen, where the thumb is.
constexpr platform::Vec2 kHintAnchor{0.5f, 0.78f};
constexpr platform::Vec2 kHintSize{600.0f, 400.0f};
constexpr platform::Vec2 kHandSize{180.0f, 220.0f};
// The steering hand sweeps this far either side of the middle.
constexpr float kSweep = 220.0f;

feedback::TutoHandBehaviour& AddHint(platform::World& world, const char* name,
                                     platform::SceneObject& parent) {
    platform::SceneObject& hint = AddUiElement(world, name, parent, kHintAnchor, {}, kHintSize);
    auto& tuto = hint.AddComponent<feedback::TutoHandBehaviour>();
    hint.SetActive(false);
    return tuto;
}

// Waypoints are bare rects: only their centres count.
platform::ObjectHandle Waypoint(platform::World& world, const char* name,
                                platform::SceneObject& hint, platform::Vec2 offset) {
    return AddUiElement(world, name, hint, {0.5f, 0.5f}, offset, {1.0f, 1.0f}).Handle();
}

feedback::TutoHandBehaviour& SteeringHint(platform::World& world, platform::SceneObject& parent) {
    feedback::TutoHandBehaviour& tuto = AddHint(world, "TutoMove", parent);
    platform::SceneObject& hint = tuto.Object();
    tuto.zone = &AddImage(world, "Track", hint, {0.5f, 0.5f}, {0.0f, -40.0f},
                          {2.0f * kSweep + 160.0f, 60.0f}, "pill", kPill);
    tuto.waypoints = {Waypoint(world, "HandLeft", hint, {-kSweep, 60.0f}),
                      Waypoint(world, "HandRight", hint, {kSweep, 60.0f})};
    tuto.tutoHand = &AddImage(world, "Hand", hint, {0.5f, 0.5f}, {0.0f, 60.0f}, kHandSize, "Hand",
                              platform::Color::White());
    tuto.speedMove = 600.0f;
    // The track lies still; only the hand moves.
    tuto.speedRot = 0.0f;
    return tuto;
}

feedback::TutoHandBehaviour& TappingHint(platform::World& world, platform::SceneObject& parent) {
    feedback::TutoHandBehaviour& tuto = AddHint(world, "TutoSpam", parent);
    platform::SceneObject& hint = tuto.Object();
    tuto.zone = &AddImage(world, "Zone", hint, {0.5f, 0.5f}, {}, {260.0f, 260.0f}, "TapZone",
                          {1.0f, 1.0f, 1.0f, 0.7f});
    // A quick press and lift: the hint asks for many taps.
    tuto.waypoints = {Waypoint(world, "HandDown", hint, {20.0f, 20.0f}),
                      Waypoint(world, "HandUp", hint, {40.0f, 60.0f})};
    tuto.tutoHand = &AddImage(world, "Hand", hint, {0.5f, 0.5f}, {40.0f, 60.0f}, kHandSize, "Hand",
                              platform::Color::White());
    tuto.speedMove = 500.0f;
    tuto.speedRot = 120.0f;
    return tuto;
}

}  // namespace

RideHud BuildRideHud(platform::World& world, platform::SceneObject& canvas) {
    RideHud hud;
    platform::SceneObject& ride = world.CreateObject("RideHud", &canvas);

    platform::SceneObject& panel =
        AddUiElement(world, "GaugePanel", ride, {1.0f, 0.5f}, {-110.0f, 0.0f}, {140.0f, 760.0f});
    AddImage(world, "GaugeFrame", panel, {0.5f, 0.5f}, {}, {140.0f, 760.0f}, "pill", kPill);
    hud.gauge = &AddImage(world, "SpeedGauge", panel, {0.5f, 0.5f}, {0.0f, 20.0f}, {90.0f, 640.0f},
                          "pill", kOrange);
    hud.gauge->fillMethod = platform::Image::FillMethod::Vertical;
    // Half full when it appears at the boost line: the first taps lift it to where a steady
    // thumb keeps it, and without taps it is empty within a third of a second.
    hud.gauge->SetFillAmount(0.5f);
    AddImage(world, "GaugeIcon", panel, {0.5f, 0.0f}, {0.0f, 10.0f}, {110.0f, 110.0f}, "bolt",
             kGold);
    panel.SetActive(false);

    hud.tutoMove = &SteeringHint(world, ride);
    hud.tutoSpam = &TappingHint(world, ride);
    return hud;
}

}  // namespace scenes
