/*
 * Builds the templates from which the road is put together: the straight road part, the pick-up
 * holder, the key and three obstacles. The template functions make their paints and meshes up
 * front and capture them in a lambda that runs on an empty root for every copy, so copies share
 * geometry and add only scene objects. Pick-ups and obstacles have their root at a lane point,
 * kLaneHeight above the road, so their heights are worked out from the surface and then lowered by
 * that amount. BuildRoadStart lays the first parts from the finished set, so MakeRoadTemplates has
 * to run before it.
 */
#include "scenes/RoadTemplates.h"

#include <memory>

#include "feedback/RotationBehavior.h"
#include "flow/RoadPart.h"
#include "platform/Quat.h"
#include "platform/SceneObject.h"
#include "platform/SoundEmitter.h"
#include "platform/World.h"
#include "scenes/Roadside.h"
#include "scenes/ScenePieces.h"
#include "scenes/meshes/MeshBuilders.h"

namespace scenes {

using platform::Color;
using platform::SceneObject;
using platform::Template;
using platform::Vec3;

namespace {

// Two dashes per line sit at z = -5 and +5 in a 20 unit part, so their centres stay 10 apart
// across the joint with the next part, with gaps of 6.
constexpr float kDashLength = 4.0f;

// The root's origin is the middle of the road's top face. Everything is placed around it, so parts
// set kRoadPartLength apart along z join without a gap.
Template RoadPartTemplate() {
    auto asphalt = MakePaint("Asphalt", Color::Rgb(72, 76, 92));
    auto kerbRed = MakePaint("KerbRed", Color::Rgb(226, 62, 62));
    auto kerbWhite = MakePaint("KerbWhite", Color::Rgb(245, 245, 245));
    // Opaque but unlit, so the lines keep their full brightness whatever the light.
    auto marking = MakePaint("Marking", Color::Rgb(250, 250, 235), false, true);
    auto surface = Share(BuildBox({kRoadWidth, kRoadSurfaceThickness, kRoadPartLength}, 1));
    auto kerb = Share(BuildBox({0.4f, 0.25f, kRoadPartLength / 4.0f}, 1));
    auto dash = Share(BuildBox({0.15f, 0.02f, kDashLength}, 1));
    auto roadside =
        std::make_shared<const RoadsideLook>(MakeRoadsideLook(kRoadPartLength, kRoadWidth));
    // Each part built takes the next stretch of scenery, so the land changes as the car drives.
    auto built = std::make_shared<int>(0);
    // The lambda captures by value, so it keeps the shared meshes and paints alive after this
    // function returns. The counter sits behind a pointer because a captured int would be
    // read-only here, and each copy of the lambda would count on its own.
    return {"RoadPart", [=](SceneObject& root) {
                AddRoadside(root, *roadside, (*built)++, true);
                SceneObject& ground = AddMeshChild(
                    root, "Surface", {0.0f, -kRoadSurfaceThickness * 0.5f, 0.0f}, surface, asphalt);
                // The child is already lowered by half its thickness, so a box centred on it has
                // its top at y = 0, level with the mesh.
                AddBoxCollider(ground, {kRoadWidth, kRoadSurfaceThickness, kRoadPartLength}, {});
                // Kerbs in alternating colours and dashed lines between the lanes, so the
                // player feels the speed.
                for (int side = -1; side <= 1; side += 2) {
                    // The kerbs are 0.4 wide and centred at 4.7, so their inner edge meets the
                    // edge of the road at 4.5.
                    const float x = static_cast<float>(side) * (kRoadWidth * 0.5f + 0.2f);
                    for (int k = 0; k < 4; ++k) {
                        // Four kerbs of 5 units centred at -7.5, -2.5, 2.5 and 7.5 fill the part.
                        // It starts red and ends white, so the colours go on alternating into the
                        // next part.
                        const float z = (static_cast<float>(k) - 1.5f) * kRoadPartLength / 4.0f;
                        AddMeshChild(root, "Kerb", {x, 0.0f, z}, kerb,
                                     k % 2 == 0 ? kerbRed : kerbWhite);
                    }
                    // Halfway between two lanes: 1.5 to either side, with the lanes at -3, 0 and
                    // 3.
                    const float lineX = static_cast<float>(side) * kLaneOffset * 0.5f;
                    for (float z : {-kRoadPartLength * 0.25f, kRoadPartLength * 0.25f}) {
                        // The dash is 0.02 thick, so a centre at 0.01 rests it on the surface
                        // instead of in the same plane, where the two would flicker.
                        AddMeshChild(root, "Dash", {lineX, 0.01f, z}, dash, marking);
                    }
                }
                platform::World& w = root.GetWorld();
                auto& part = root.AddComponent<flow::RoadPart>();
                // The lane points are children of the root, so they move with the part. They stay
                // at the middle of its length, and the RoadPart reaches them through handles.
                SceneObject& left = w.CreateObject("LeftPos", &root);
                left.GetTransform().SetLocalPosition({-kLaneOffset, kLaneHeight, 0.0f});
                SceneObject& centre = w.CreateObject("CenterPos", &root);
                centre.GetTransform().SetLocalPosition({0.0f, kLaneHeight, 0.0f});
                SceneObject& right = w.CreateObject("RightPos", &root);
                right.GetTransform().SetLocalPosition({kLaneOffset, kLaneHeight, 0.0f});
                part.leftPos = left.Handle();
                part.centerPos = centre.Handle();
                part.rightPos = right.Handle();
            }};
}

Template ObjectTriggerTemplate() {
    auto glow = MakePaint("PickUpGlow", Color{1.0f, 0.85f, 0.25f, 0.3f}, true, true);
    auto ring = MakePaint("PickUpRing", Color{1.0f, 0.9f, 0.4f, 0.8f}, true, true);
    CylinderShape beamShape;
    beamShape.radius = 0.6f;
    beamShape.height = 3.0f;
    auto beam = Share(BuildCylinder(beamShape));
    auto disc = Share(BuildDisc(0.75f, 32, 2));
    // The builder scales a pick-up by 1.5; the sizes below are before that.
    const float height = kObstacleHeight / 1.5f;
    // Dividing by 1.5 cancels the builder's scale. The box runs from -0.533 to 1.8 here, which
    // becomes -0.8 to 2.7 once scaled, and from the surface to 3.5 above it with the root at a
    // lane point. Changing the builder's scale means changing both divisions.
    const float bottom = -kLaneHeight / 1.5f;
    return {
        "ObjectTrigger", [=](SceneObject& root) {
            root.SetTag("ObjectTrigger");
            // The last argument makes it a trigger, so the car's load passes through the pick-up
            // and is not blocked by it.
            AddBoxCollider(root, {1.2f, height, 1.2f}, {0.0f, bottom + height * 0.5f, 0.0f}, true);
            AddMeshChild(root, "Beam", {0.0f, bottom + beamShape.height * 0.5f, 0.0f}, beam, glow);
            // Lifted a little off the surface so that the disc does not flicker against the
            // asphalt.
            AddMeshChild(root, "Ring", {0.0f, bottom + 0.02f, 0.0f}, disc, ring);
        }};
}

Template KeyObjectTemplate() {
    auto gold = MakePaint("KeyGold", Color::Rgb(255, 196, 40));
    CylinderShape bowShape;
    bowShape.radius = 0.45f;
    bowShape.height = 0.16f;
    bowShape.bevel = 0.05f;
    auto bow = Share(BuildCylinder(bowShape));
    auto shaft = Share(BuildBox({0.16f, 1.2f, 0.16f}, 1));
    auto tooth = Share(BuildBox({0.3f, 0.14f, 0.16f}, 1));
    return {"Key", [=](SceneObject& root) {
                // The rotation sits on the root, so bow, shaft and teeth turn as one piece.
                auto& spin = root.AddComponent<feedback::RotationBehavior>();
                spin.speed = 120.0f;
                // The bow faces the road ahead: its disc stands up across +z.
                SceneObject& ring = AddMeshChild(root, "Bow", {0.0f, 1.0f, 0.0f}, bow, gold);
                ring.GetTransform().SetLocalRotation(platform::Quat::Euler(90.0f, 0.0f, 0.0f));
                // The shaft reaches from -0.6 to 0.6 and the bow starts at 0.55, so they overlap
                // slightly and show no gap. The teeth begin at the shaft's centre line and stick
                // out on the +x side only.
                AddMeshChild(root, "Shaft", {0.0f, 0.0f, 0.0f}, shaft, gold);
                AddMeshChild(root, "Tooth", {0.15f, -0.45f, 0.0f}, tooth, gold);
                AddMeshChild(root, "Tooth", {0.15f, -0.2f, 0.0f}, tooth, gold);
            }};
}

// An obstacle root sits at a lane point; its solid box reaches from the surface up.
void MakeObstacle(SceneObject& root, float width, float depth) {
    root.SetTag("BadObject");
    // Heard when a slice hits it, not when the road part is built.
    auto& hit = root.AddComponent<platform::SoundEmitter>();
    hit.sound = "fail";
    hit.playOnCreate = false;
    // The root is 0.8 above the surface, so a centre at 1.75 - 0.8 = 0.95 makes the box span -0.8
    // to 2.7 locally, that is 0 to 3.5 above the road. It is left solid, unlike a pick-up's box.
    AddBoxCollider(root, {width, kObstacleHeight, depth},
                   {0.0f, kObstacleHeight * 0.5f - kLaneHeight, 0.0f});
}

Template ConeTemplate() {
    auto orange = MakePaint("ConeOrange", Color::Rgb(255, 120, 30));
    auto white = MakePaint("ConeWhite", Color::Rgb(250, 250, 250));
    auto base = Share(BuildBox({1.1f, 0.15f, 1.1f}, 1));
    std::vector<std::shared_ptr<const platform::Mesh>> tiers;
    for (int i = 0; i < 5; ++i) {
        CylinderShape tier;
        // The radii shrink from 0.45 to 0.13 over the five tiers. A sixth would still be positive
        // at 0.05, but a seventh would go below zero.
        tier.radius = 0.45f - 0.08f * static_cast<float>(i);
        tier.height = 0.5f;
        tier.segments = 24;
        tiers.push_back(Share(BuildCylinder(tier)));
    }
    return {
        "Cone", [=](SceneObject& root) {
            MakeObstacle(root, 1.1f, 1.1f);
            AddMeshChild(root, "Base", {0.0f, 0.075f - kLaneHeight, 0.0f}, base, orange);
            for (std::size_t i = 0; i < tiers.size(); ++i) {
                // The base is 0.15 high, so the first tier, 0.5 high, is centred at 0.4 to stand
                // on it. The fifth ends 2.65 above the road.
                const float y = 0.4f + 0.5f * static_cast<float>(i) - kLaneHeight;
                AddMeshChild(root, "Tier", {0.0f, y, 0.0f}, tiers[i], i % 2 == 0 ? orange : white);
            }
        }};
}

Template BarrierTemplate() {
    auto red = MakePaint("BarrierRed", Color::Rgb(220, 40, 50));
    auto white = MakePaint("BarrierWhite", Color::Rgb(250, 250, 250));
    auto grey = MakePaint("BarrierLeg", Color::Rgb(110, 110, 120));
    auto board = Share(BuildBox({0.5f, 0.6f, 0.2f}, 1));
    auto leg = Share(BuildBox({0.15f, 2.4f, 0.15f}, 1));
    return {"Barrier", [=](SceneObject& root) {
                MakeObstacle(root, 2.0f, 0.5f);
                for (float x : {-0.85f, 0.85f}) {
                    AddMeshChild(root, "Leg", {x, 1.2f - kLaneHeight, 0.0f}, leg, grey);
                }
                // Two striped boards at the height of the burger.
                for (float y : {1.4f, 2.2f}) {
                    for (int k = 0; k < 4; ++k) {
                        const float x = (static_cast<float>(k) - 1.5f) * 0.5f;
                        // Comparing the two tests swaps the colours between the rows: the lower
                        // board starts red and the upper one white, which gives a chequered
                        // pattern.
                        AddMeshChild(root, "Board", {x, y - kLaneHeight, 0.0f}, board,
                                     (k % 2 == 0) == (y < 2.0f) ? red : white);
                    }
                }
            }};
}

Template TyresTemplate() {
    auto rubber = MakePaint("Tyre", Color::Rgb(34, 34, 40));
    auto rim = MakePaint("TyreStripe", Color::Rgb(250, 210, 40));
    CylinderShape tyreShape;
    tyreShape.radius = 0.6f;
    tyreShape.height = 0.5f;
    tyreShape.bevel = 0.15f;
    auto tyre = Share(BuildCylinder(tyreShape));
    CylinderShape stripeShape;
    // Slightly wider than the tyre's 0.6, so the stripe shows as a band around it and is not
    // hidden inside.
    stripeShape.radius = 0.62f;
    stripeShape.height = 0.08f;
    auto stripe = Share(BuildCylinder(stripeShape));
    return {"Tyres", [=](SceneObject& root) {
                MakeObstacle(root, 1.3f, 1.3f);
                for (int i = 0; i < 6; ++i) {
                    // Six tyres of 0.5 stand on each other without gaps, 3 units high in all.
                    const float y = 0.25f + 0.5f * static_cast<float>(i) - kLaneHeight;
                    AddMeshChild(root, "Tyre", {0.0f, y, 0.0f}, tyre, rubber);
                    AddMeshChild(root, "Stripe", {0.0f, y, 0.0f}, stripe, rim);
                }
            }};
}

}  // namespace

// Each call builds a fresh set of meshes and paints, so call it once and pass the result around.
RoadTemplates MakeRoadTemplates() {
    RoadTemplates t;
    t.roadPart = RoadPartTemplate();
    t.objectTrigger = ObjectTriggerTemplate();
    t.keyObject = KeyObjectTemplate();
    t.badObjects = {ConeTemplate(), BarrierTemplate(), TyresTemplate()};
    return t;
}

SceneObject& BuildRoadStart(SceneObject& road, const RoadTemplates& templates, int pieces) {
    platform::World& w = road.GetWorld();
    SceneObject* last = nullptr;
    // Counts down so that the part at the origin is made last and is the one returned. Three
    // pieces lie at z = -40, -20 and 0, and take scenery stretches 0, 1 and 2 if the template is
    // new.
    for (int i = pieces - 1; i >= 0; --i) {
        last = &w.Instantiate(templates.roadPart, &road);
        last->SetName("StartPiece");
        last->GetTransform().SetLocalPosition(
            {0.0f, 0.0f, -kRoadPartLength * static_cast<float>(i)});
    }
    // With no pieces asked for, the road root itself is returned, so the reference is valid either
    // way.
    return last ? *last : road;
}

}  // namespace scenes
