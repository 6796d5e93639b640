#include "scenes/FinishTemplates.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>

#include "feedback/LightFlicker.h"
#include "flow/RoadInformation.h"
#include "platform/Collider.h"
#include "platform/NumberText.h"
#include "platform/Quat.h"
#include "platform/SceneObject.h"
#include "platform/SoundEmitter.h"
#include "platform/World.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/RoadTemplates.h"
#include "scenes/Roadside.h"
#include "scenes/ScenePieces.h"
#include "scenes/meshes/BlockLetters.h"
#include "scenes/meshes/MeshBuilders.h"

namespace scenes {

using platform::Color;
using platform::SceneObject;
using platform::Vec3;

namespace {

constexpr float kRailDepth = 4.0f;
constexpr float kArchHeight = 6.0f;
constexpr float kLineDepth = 0.8f;
constexpr int kCheckers = 10;
// The figures on the zones: 4.2 units wide for "X1.2", 1.3 deep along the strip.
constexpr float kNumberPixel = 0.18f;
// Thick enough that the fastest launch, a few units a physics step, cannot pass through it.
constexpr float kBackstopDepth = 12.0f;
constexpr float kBackstopFoot = 10.0f;
// The zones' surfaces are this deep: slices thrown hard pile up against the backstop and
// press on the ones under them, and a thin floor lets them through.
constexpr float kStripDepth = 3.0f;
constexpr float kBedDepth = 10.0f;

// Green through yellow and orange to red and violet: the farther, the hotter.
Color ZoneColor(int zone, int zoneCount) {
    const Color stops[] = {Color::Rgb(70, 200, 90), Color::Rgb(250, 220, 60),
                           Color::Rgb(250, 140, 40), Color::Rgb(235, 60, 60),
                           Color::Rgb(170, 70, 220)};
    const int last = static_cast<int>(std::size(stops)) - 1;
    const float f =
        zoneCount > 1 ? static_cast<float>(zone) / static_cast<float>(zoneCount - 1) : 0.0f;
    const float scaled = f * static_cast<float>(last);
    const int i = std::min(static_cast<int>(scaled), last - 1);
    return platform::Lerp(stops[i], stops[i + 1], scaled - static_cast<float>(i));
}

Color Darker(Color c) {
    return {c.r * 0.7f, c.g * 0.7f, c.b * 0.7f, 1.0f};
}

// A solid surface tagged "FinalRoad" whose top face is centred on `centreTop`.
SceneObject& AddSurface(SceneObject& parent, const char* name, Vec3 centreTop, Vec3 size,
                        std::shared_ptr<const platform::Material> paint) {
    SceneObject& s = AddMeshChild(parent, name, centreTop - Vec3(0.0f, size.y * 0.5f, 0.0f),
                                  Share(BuildBox(size, 1)), std::move(paint));
    s.SetTag("FinalRoad");
    AddBoxCollider(s, size, {});
    return s;
}

platform::Mesh RaisedSlab(Vec3 size, float lift) {
    platform::Mesh slab = BuildBox(size, 2);
    for (Vec3& v : slab.vertices) {
        v.y += lift;
    }
    FinishMesh(slab);
    return slab;
}

platform::ParticleSystem& AddConfetti(SceneObject& o, Color color) {
    auto& confetti = o.AddComponent<platform::ParticleSystem>();
    confetti.playOnCreate = false;
    confetti.startColor = color;
    confetti.burst = 80;
    confetti.startSpeed = 7.0f;
    confetti.startSize = 0.25f;
    confetti.lifetime = 2.0f;
    confetti.gravity = 4.0f;
    confetti.spreadDegrees = 35.0f;
    return confetti;
}

// Returns the zone volume.
SceneObject& BuildZone(SceneObject& layout, const FinishLayout& l, int k, float zStart,
                       const std::shared_ptr<const platform::Material>& ink) {
    platform::World& w = layout.GetWorld();
    const Color colour = ZoneColor(k, l.zoneCount);
    const float width = kRoadWidth;
    SceneObject& group = w.CreateObject("Multiplier " + std::to_string(k + 1), &layout);
    group.GetTransform().SetLocalPosition(
        {0.0f, kGroupHeight, zStart + (static_cast<float>(k) + 0.5f) * l.zoneLength});

    SceneObject& zone = w.CreateObject("Zone", &group);
    zone.SetTag("MultiplierZone");
    zone.GetTransform().SetLocalPosition({0.0f, -kGroupHeight, 0.0f});
    AddBoxCollider(zone, {width, kZoneHeight, l.zoneLength}, {0.0f, kZoneHeight * 0.5f, 0.0f},
                   true);
    auto& glaze = zone.AddComponent<platform::MeshRenderer>();
    glaze.SetMesh(Share(RaisedSlab({width - 0.3f, 0.04f, l.zoneLength - 0.3f}, 0.03f)));
    glaze.SetSharedMaterial(MakePaint("ZoneGlaze", {colour.r, colour.g, colour.b, 0.6f}, true));

    // Shown once a slice has passed: a bright bar across the zone's far edge and a puff.
    SceneObject& passed = AddMeshChild(zone, "Passed", {0.0f, 0.06f, l.zoneLength * 0.5f - 0.2f},
                                       Share(BuildBox({width - 0.3f, 0.05f, 0.3f}, 1)),
                                       MakePaint("ZonePassed", Color::White(), false, true));
    auto& puff = passed.AddComponent<platform::ParticleSystem>();
    puff.startColor = colour;
    puff.burst = 25;
    puff.startSpeed = 3.0f;
    puff.lifetime = 0.6f;
    puff.spreadDegrees = 60.0f;
    passed.SetActive(false);

    // What the zone is worth to the slice that reaches it, written on the ground to be read
    // from behind: passing k zones shows 1 + k / 5.
    const std::string worth = "X" + platform::FloatToText(1.0f + 0.2f * static_cast<float>(k + 1));
    SceneObject& number = AddMeshChild(group, "Worth", {0.0f, 0.08f - kGroupHeight, 0.0f},
                                       Share(BuildBlockText(worth, kNumberPixel, 0.04f)), ink);
    number.GetTransform().SetLocalRotation(platform::Quat::Euler(90.0f, 0.0f, 0.0f));

    AddSurface(group, "Surface", {0.0f, -kGroupHeight, 0.0f}, {width, kStripDepth, l.zoneLength},
               MakePaint("Zone", Darker(colour)));
    return zone;
}

}  // namespace

FinishRoad BuildFinishRoad(platform::World& w, SceneObject* parent, Vec3 position,
                           const FinishLayout& l) {
    FinishRoad road;
    SceneObject& root = w.CreateObject("FinishRoad", parent);
    root.GetTransform().SetPosition(position);
    root.GetTransform().SetRotation(platform::Quat::Euler(0.0f, 90.0f, 0.0f));
    road.root = &root;
    // Undoes the quarter turn, so everything below is laid out in the road's own axes.
    SceneObject& layout = w.CreateObject("Layout", &root);
    layout.GetTransform().SetLocalRotation(platform::Quat::Euler(0.0f, -90.0f, 0.0f));

    const float finishZ = l.boostLine + l.boostLength;
    const float zStart = finishZ + l.stripGap;
    const float stripEnd = zStart + static_cast<float>(l.zoneCount) * l.zoneLength;

    auto track = MakePaint("FinishTrack", Color::Rgb(60, 64, 84));
    AddSurface(layout, "Track", {0.0f, 0.0f, zStart * 0.5f},
               {kRoadWidth, kRoadSurfaceThickness, zStart}, track);
    // Glass walls from the finish line to the backstop keep every launched slice on the strip,
    // so the farthest slice is always one lying on a zone; they are road too, for the landing
    // dust. Posts and a top bar show where the glass stands. The burger leaves the car as tall
    // as it was stacked, its top slices far above the strip, and the hardest throws hit the
    // backstop and fly up: the glass stands as high as the backstop all along.
    auto rail = MakePaint("FinishRail", Color::Rgb(240, 240, 250));
    auto glass = MakePaint("FinishGlass", Color{0.75f, 0.9f, 1.0f, 0.22f}, true);
    const float railStart = finishZ - 2.0f;
    platform::Mesh posts;
    const auto addWall = [&](float side, float from, float to, float height) {
        const float x = side * (kRoadWidth * 0.5f + 0.15f);
        const float length = to - from;
        SceneObject& pane = AddMeshChild(layout, "Rail", {x, height * 0.5f, from + length * 0.5f},
                                         Share(BuildBox({0.3f, height, length}, 1)), glass);
        pane.SetTag("FinalRoad");
        // Solid well outwards of the pane and down past the strip's floor: a slice hurled
        // sideways by the strongest launch moves a unit and a half in one physics step, and
        // must still be pushed back in, not out under the wall.
        AddBoxCollider(pane, {kRailDepth, height + kStripDepth, length},
                       {side * (kRailDepth - 0.3f) * 0.5f, -kStripDepth * 0.5f, 0.0f});
        // The heap of a big burger's slices lies against the walls and the backstop: thrown
        // slices meet them coarsely. The zones' floor keeps the true shapes, which decide how
        // far a slice slides.
        pane.GetComponent<platform::Collider>()->SetCoarseContacts(true);
        for (float z = from; z <= to + 0.01f; z += l.zoneLength) {
            platform::Mesh post = BuildBox({0.35f, height + 0.2f, 0.35f}, 1);
            for (Vec3& v : post.vertices) {
                v += Vec3{x, (height + 0.2f) * 0.5f, z};
            }
            AppendMesh(posts, post);
        }
        platform::Mesh bar = BuildBox({0.45f, 0.25f, length}, 1);
        for (Vec3& v : bar.vertices) {
            v += Vec3{x, height + 0.1f, from + length * 0.5f};
        }
        AppendMesh(posts, bar);
    };
    // One solid bed under the floor of the strip and the feet of its walls, just below the
    // surfaces: the joins between floor, walls and backstop have no crack a slice squeezed in
    // a pile could slip down through.
    SceneObject& bed = w.CreateObject("StripBed", &layout);
    bed.SetTag("FinalRoad");
    const float bedEnd = stripEnd + kBackstopDepth;
    AddBoxCollider(bed, {kRoadWidth + 2.0f * kRailDepth, kBedDepth, bedEnd - railStart},
                   {0.0f, -0.02f - kBedDepth * 0.5f, (railStart + bedEnd) * 0.5f});
    for (float side : {-1.0f, 1.0f}) {
        addWall(side, railStart, stripEnd + kBackstopDepth, l.backstopHeight);
    }
    FinishMesh(posts);
    AddMeshChild(layout, "RailPosts", {}, Share(std::move(posts)), rail);

    // The land goes on beside the finish, but gives nothing to land on: what leaves the road
    // falls out of play.
    const RoadsideLook roadside = MakeRoadsideLook(kRoadPartLength, kRoadWidth);
    for (int piece = 0; piece * kRoadPartLength < stripEnd + kBackstopDepth; ++piece) {
        SceneObject& stretch = w.CreateObject("Roadside", &layout);
        stretch.GetTransform().SetLocalPosition(
            {0.0f, 0.0f, (static_cast<float>(piece) + 0.5f) * kRoadPartLength});
        AddRoadside(stretch, roadside, piece, false);
    }

    // Reaching well below the strip, over a floor that runs on under it: a slice driven into
    // its foot is pushed back out over the strip, never down beneath it.
    SceneObject& sill = AddSurface(layout, "Sill", {0.0f, 0.0f, stripEnd + kBackstopDepth * 0.5f},
                                   {kRoadWidth, kStripDepth, kBackstopDepth}, rail);
    SceneObject& backstop =
        AddSurface(layout, "Backstop", {0.0f, l.backstopHeight, stripEnd + kBackstopDepth * 0.5f},
                   {kRoadWidth + 0.6f, l.backstopHeight + kBackstopFoot, kBackstopDepth}, rail);
    // Past the last zone a slice only lies in the heap.
    for (SceneObject* heapSide : {&sill, &backstop}) {
        heapSide->GetComponent<platform::Collider>()->SetCoarseContacts(true);
    }

    SceneObject& boostLine = w.CreateObject("DestinationPos", &layout);
    boostLine.GetTransform().SetLocalPosition({0.0f, 0.0f, l.boostLine});
    road.destinationPos = &boostLine;
    AddMeshChild(boostLine, "BoostLine", {0.0f, 0.01f, 0.0f},
                 Share(BuildBox({kRoadWidth, 0.02f, kLineDepth}, 1)),
                 MakePaint("BoostLine", Color::Rgb(60, 190, 255), false, true));

    SceneObject& finish = w.CreateObject("FinishPos", &layout);
    finish.GetTransform().SetLocalPosition({0.0f, 0.0f, finishZ});
    road.finishPos = &finish;
    root.AddComponent<flow::RoadInformation>().finishPos = finish.Handle();

    // A chequered line where the car stops, under an arch whose posts throw the confetti.
    auto square = Share(BuildBox({kRoadWidth / kCheckers, 0.02f, kLineDepth * 0.5f}, 1));
    auto black = MakePaint("CheckBlack", Color::Rgb(20, 20, 24), false, true);
    auto white = MakePaint("CheckWhite", Color::Rgb(250, 250, 250), false, true);
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < kCheckers; ++i) {
            const float x =
                (static_cast<float>(i) + 0.5f) * kRoadWidth / kCheckers - kRoadWidth * 0.5f;
            const float z = -2.0f + (static_cast<float>(row) - 0.5f) * kLineDepth * 0.5f;
            AddMeshChild(finish, "Check", {x, 0.01f, z}, square,
                         (i + row) % 2 == 0 ? black : white);
        }
    }
    auto postMesh = Share(BuildBox({0.4f, kArchHeight, 0.4f}, 1));
    auto archPaint = MakePaint("Arch", Color::Rgb(255, 90, 120));
    const Color confettiColours[] = {Color::Rgb(255, 225, 60), Color::Rgb(90, 230, 255)};
    for (int side = 0; side < 2; ++side) {
        const float x = (side == 0 ? -1.0f : 1.0f) * (kRoadWidth * 0.5f + 0.6f);
        SceneObject& post =
            AddMeshChild(finish, "Post", {x, kArchHeight * 0.5f, -2.0f}, postMesh, archPaint);
        SceneObject& top = w.CreateObject("Confetti", &post);
        top.GetTransform().SetLocalPosition({0.0f, kArchHeight * 0.5f, 0.0f});
        // Thrown up and in, over the road.
        top.GetTransform().SetLocalRotation(
            platform::Quat::Euler(0.0f, 0.0f, side == 0 ? -30.0f : 30.0f));
        road.wallParticles.emplace_back(&AddConfetti(top, confettiColours[side]));
    }
    AddMeshChild(finish, "Banner", {0.0f, kArchHeight, -2.0f},
                 Share(BuildBox({kRoadWidth + 1.6f, 0.8f, 0.3f}, 1)), archPaint);
    // Bulbs along the banner and a warm light under it that wavers like a string of lamps.
    platform::Mesh bulbs;
    for (int i = 0; i < 9; ++i) {
        platform::Mesh bulb = BuildSphere(0.16f, 8, 5);
        const float x = (static_cast<float>(i) - 4.0f) * (kRoadWidth + 1.0f) / 8.0f;
        for (Vec3& v : bulb.vertices) {
            v += Vec3{x, kArchHeight - 0.5f, -2.2f};
        }
        AppendMesh(bulbs, bulb);
    }
    FinishMesh(bulbs);
    AddMeshChild(finish, "Bulbs", {}, Share(std::move(bulbs)),
                 MakePaint("Bulb", Color::Rgb(255, 236, 160), false, true));
    SceneObject& lamp = w.CreateObject("ArchLight", &finish);
    lamp.GetTransform().SetLocalPosition({0.0f, kArchHeight - 1.2f, -2.5f});
    auto& light = lamp.AddComponent<platform::Light>();
    light.color = Color::Rgb(255, 210, 140);
    light.intensity = 3.0f;
    light.range = 12.0f;
    auto& flicker = lamp.AddComponent<feedback::LightFlicker>();
    flicker.amountIntensity = 1.5f;
    flicker.amountRange = 3.0f;
    flicker.amountPos = 0.3f;
    flicker.speed = 0.5f;

    auto ink = MakePaint("ZoneWorth", Color::Rgb(255, 255, 255), false, true);
    for (int k = 0; k < l.zoneCount; ++k) {
        road.zones.push_back(&BuildZone(layout, l, k, zStart, ink));
    }
    root.SetActive(false);
    return road;
}

platform::Template MultiplierParticleTemplate() {
    return {"MultiplierBurst", [](SceneObject& root) {
                // The farthest slice's zone is known: a bright ring before the fanfare.
                root.AddComponent<platform::SoundEmitter>().sound = "chime";
                const Color colours[] = {Color::Rgb(255, 225, 60), Color::Rgb(255, 90, 160),
                                         Color::Rgb(90, 230, 255)};
                for (const Color& c : colours) {
                    SceneObject& o = root.GetWorld().CreateObject("Confetti", &root);
                    auto& s = AddConfetti(o, c);
                    s.playOnCreate = true;
                    s.spreadDegrees = 50.0f;
                }
            }};
}

platform::Template GroundParticleTemplate() {
    return {"GroundDust", [](SceneObject& root) {
                root.AddComponent<platform::SoundEmitter>().sound = "thud";
                auto& dust = root.AddComponent<platform::ParticleSystem>();
                dust.startColor = Color{0.85f, 0.85f, 0.9f, 0.8f};
                dust.burst = 12;
                dust.startSpeed = 1.5f;
                dust.startSize = 0.3f;
                dust.lifetime = 0.5f;
                dust.gravity = 1.0f;
                dust.spreadDegrees = 80.0f;
            }};
}

platform::Template FinishBurstTemplate() {
    return {"FinishBurst", [](SceneObject& root) {
                // The burger is thrown off the car here.
                root.AddComponent<platform::SoundEmitter>().sound = "whoosh";
                auto& flash = root.AddComponent<platform::ParticleSystem>();
                flash.startColor = Color::Rgb(255, 240, 180);
                flash.burst = 60;
                flash.startSpeed = 9.0f;
                flash.startSize = 0.35f;
                flash.lifetime = 0.8f;
                flash.gravity = 2.0f;
            }};
}

}  // namespace scenes
