/*
 * Follows a slice from its sweep over the stack, through the drop and landing, to riding the car
 * and settling. SliceScene builds a bun, a stack manager and the slice, and calls InitSlice once
 * they are loaded. Tests then either place the slice and advance the engine, so that the preview
 * ray and the physics answer, or hand it contacts and trigger entries directly through
 * ProbedSlice. What a contact or entry does depends on the calls made before it, above all
 * StuckInCar, which makes the slice a riding one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "feedback/Jellyfier.h"
#include "platform/Collider.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/ScenePieces.h"
#include "scenes/meshes/MeshBuilders.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"
#include "support/TestEngine.h"

using platform::Color;
using platform::Material;
using platform::SceneObject;
using platform::Vec3;
using stacking::SliceBehaviour;
using testing_support::TestEngine;

namespace {

// Lets a test hand a slice contacts and trigger entries the physics would report.
class ProbedSlice : public SliceBehaviour {
public:
    using SliceBehaviour::OnContact;
    using SliceBehaviour::OnTriggerEnter;
};

constexpr Color kTomato{0.9f, 0.2f, 0.1f, 1.0f};

// A small scene: a bun (a slice on a kinematic body) at the origin, a stack manager, and a
// sweeping slice with two renderers and a preview line, 2 units above the bun and 3 to the side.
struct SliceScene {
    // These pointers are filled in while the fixture loads and refer to objects of the engine's
    // world, so a SliceScene must not be used after its TestEngine is gone.
    SceneObject* base = nullptr;
    ProbedSlice* slice = nullptr;
    stacking::StackManager* stack = nullptr;
    std::shared_ptr<const Material> opaqueA = scenes::MakePaint("A", kTomato);
    std::shared_ptr<const Material> opaqueB = scenes::MakePaint("B", Color::White());
    // Has the same colour as paint A and full alpha, so an alpha of 0.4 seen on a renderer can
    // only come from the slice itself.
    std::shared_ptr<const Material> seeThrough = scenes::MakePaint("A.see", kTomato, true);

    explicit SliceScene(TestEngine& t) {
        t.LoadFixture([this](platform::World& world) {
            auto mesh = scenes::Share(scenes::BuildBox({2.0f, 0.3f, 2.0f}, 4));
            base = &world.CreateObject("Bun");
            base->AddComponent<SliceBehaviour>();
            base->AddComponent<platform::Rigidbody>().SetKinematic(true);
            // Centred on the origin, the bun reaches from -1 to 1 sideways and its top is at y =
            // 0.15. The ray lengths and resting heights expected below are worked out from these
            // numbers.
            base->AddComponent<platform::BoxCollider>().SetSize({2.0f, 0.3f, 2.0f});

            stack = &world.CreateObject("Stack").AddComponent<stacking::StackManager>();

            SceneObject& root = world.CreateObject("Tomato");
            root.GetTransform().SetPosition({3.0f, 2.0f, 0.0f});
            slice = &root.AddComponent<ProbedSlice>();
            root.AddComponent<platform::Rigidbody>().SetKinematic(true);
            root.AddComponent<platform::BoxCollider>().SetSize({2.0f, 0.3f, 2.0f});
            scenes::AddMeshChild(root, "Flesh", {}, mesh, seeThrough)
                .AddComponent<feedback::Jellyfier>();
            scenes::AddMeshChild(root, "Skin", {}, mesh, seeThrough);
            // The order matches that of the mesh children: Flesh turns into A and Skin into B.
            slice->opaqueMats = {opaqueA, opaqueB};
            SceneObject& line = world.CreateObject("Line", &root);
            auto& renderer = line.AddComponent<platform::LineRenderer>();
            renderer.points = {Vec3::Zero(), Vec3::Zero()};
            // Points are relative to the line's object, a child of the slice, so points[1].y reads
            // as the distance below the slice, negative downwards.
            renderer.useWorldSpace = false;
            slice->linePreview = &renderer;
        });
        // Comes after loading, when the renderers, the line and the opaque paints that the slice
        // works with are all in place.
        slice->InitSlice(*stack);
    }

    // Only writes the position. The preview ray and the look catch up when the next frame runs.
    void MoveSliceTo(Vec3 p) { slice->GetTransform().SetPosition(p); }
    // Returns the material in use by reference, so tests can compare addresses to tell a shared
    // material from a copy.
    const Material& Drawn(std::size_t renderer) { return slice->meshes[renderer]->GetMaterial(); }
};

TEST(SliceBehaviour, InitSliceLooksSeeThroughAndArmsTheRayAndTheFreeze) {
    TestEngine t;
    SliceScene scene(t);
    ProbedSlice& slice = *scene.slice;
    ASSERT_EQ(slice.meshes.size(), 2u);
    EXPECT_TRUE(slice.IsRot());
    EXPECT_TRUE(slice.IsWaitCollide());
    EXPECT_FLOAT_EQ(scene.Drawn(0).baseColor.a, 0.4f);
    EXPECT_FLOAT_EQ(scene.Drawn(0).baseColor.r, kTomato.r);
    // Each renderer draws a copy of its own: the shared see-through asset is untouched.
    EXPECT_NE(&scene.Drawn(0), &scene.Drawn(1));
    EXPECT_FLOAT_EQ(scene.seeThrough->baseColor.a, 1.0f);
}

// The look follows the preview ray and switches only when the answer changes.
TEST(SliceBehaviour, SwitchesBetweenSeeThroughAndOpaqueOncePerChange) {
    TestEngine t;
    SliceScene scene(t);
    ProbedSlice& slice = *scene.slice;
    // The slice starts at x = 3, outside the bun's -1 to 1, so the ray finds nothing below it.
    t.Frames(3);
    EXPECT_FALSE(slice.isRaycast) << "its own collider, which the ray starts in, is not hit";
    EXPECT_FALSE(slice.IsOpaque());
    EXPECT_EQ(slice.LookChanges(), 0);
    // With nothing hit, the line is drawn at its full length of 5.
    EXPECT_FLOAT_EQ(slice.linePreview->points[1].y, -5.0f);

    scene.MoveSliceTo({0.5f, 2.0f, 0.0f});
    t.Frames(1);
    EXPECT_TRUE(slice.isRaycast);
    EXPECT_TRUE(slice.IsOpaque());
    EXPECT_EQ(slice.LookChanges(), 1);
    EXPECT_EQ(slice.linePreview->color, (Color{0.0f, 1.0f, 0.0f, 1.0f}));
    // From the slice's centre at y = 2 to the bun's top at 0.15 is 1.85.
    EXPECT_NEAR(slice.linePreview->points[1].y, -1.85f, 0.01f) << "down to the bun's top";
    EXPECT_EQ(scene.Drawn(0).name, "A");
    EXPECT_EQ(scene.Drawn(1).name, "B");
    EXPECT_FLOAT_EQ(scene.Drawn(0).baseColor.a, 1.0f);
    EXPECT_FALSE(scene.Drawn(0).transparent);
    // The slice stays over the bun, so the ray keeps giving the same answer and the count must not
    // grow with the frames.
    t.Frames(10);
    EXPECT_EQ(slice.LookChanges(), 1);

    scene.MoveSliceTo({0.0f, 2.0f, 4.0f});
    t.Frames(1);
    EXPECT_FALSE(slice.isRaycast);
    EXPECT_EQ(slice.LookChanges(), 2);
    EXPECT_EQ(slice.linePreview->color, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_FLOAT_EQ(scene.Drawn(0).baseColor.a, 0.4f);
    t.Frames(10);
    EXPECT_EQ(slice.LookChanges(), 2);
}

// Whatever the ray meets first decides: a plain box over the bun hides the bun.
TEST(SliceBehaviour, ARayMeetingSomethingElseFirstIsAMiss) {
    TestEngine t;
    SliceScene scene(t);
    SceneObject& shelf = t.World().CreateObject("Shelf");
    shelf.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    shelf.AddComponent<platform::BoxCollider>().SetSize({3.0f, 0.1f, 3.0f});
    scene.MoveSliceTo({0.0f, 2.0f, 0.0f});
    t.Frames(2);
    EXPECT_FALSE(scene.slice->isRaycast);
    EXPECT_FALSE(scene.slice->IsOpaque());
    // The shelf's top is at 1.0 + 0.05 = 1.05, which is 0.95 below the slice. The line stops there
    // even though the hit counts as a miss.
    EXPECT_NEAR(scene.slice->linePreview->points[1].y, -0.95f, 0.01f);
}

TEST(SliceBehaviour, ADropFlashesWhiteThenLooksOpaque) {
    TestEngine t;
    SliceScene scene(t);
    auto white = scenes::MakePaint("Flash", Color::White(), false, true);
    scene.slice->StopRotation();
    scene.slice->StopSlice(white);
    // Both renderers draw the very material passed in, not a copy of it, unlike the see-through
    // look.
    EXPECT_EQ(&scene.Drawn(0), white.get());
    EXPECT_EQ(&scene.Drawn(1), white.get());
    // Still white after 0.15 s and opaque after 0.25 s in total, so the flash must end somewhere
    // between the two.
    t.Simulate(0.15f);
    EXPECT_EQ(&scene.Drawn(0), white.get());
    t.Simulate(0.1f);
    EXPECT_EQ(scene.Drawn(0).name, "A");
    EXPECT_TRUE(scene.slice->IsOpaque());
}

// The first contact freezes a dropped slice where it landed; contacts wobble it twice only.
TEST(SliceBehaviour, LandingFreezesItAndOnlyTwoContactsWobble) {
    TestEngine t;
    SliceScene scene(t);
    ProbedSlice& slice = *scene.slice;
    scene.MoveSliceTo({0.2f, 1.0f, 0.0f});
    slice.StopRotation();
    // A kinematic body ignores gravity. Releasing it lets the slice fall from y = 1 onto the bun.
    slice.rigid->SetKinematic(false);
    t.Simulate(1.0f);
    EXPECT_TRUE(slice.rigid->IsKinematic());
    EXPECT_EQ(slice.rigid->Constraints(), platform::RigidbodyConstraints::OnlyVerticalMotion);
    EXPECT_FALSE(slice.IsWaitCollide());
    EXPECT_FALSE(slice.linePreview->rendererEnabled);
    // Resting height of the centre: the bun's top at 0.15 plus half the slice's own 0.3 gives 0.3.
    EXPECT_NEAR(slice.GetTransform().Position().y, 0.3f, 0.05f);
    // The real landing has used one of the two wobbles. Of the two contacts handed over below, the
    // first takes the count to 2 and the second leaves it there.
    EXPECT_EQ(slice.CurrentCountJelly(), 1);

    platform::Contact touch;
    touch.other = scene.base->Handle();
    touch.pointCount = 1;
    touch.points[0].point = slice.GetTransform().Position();
    slice.OnContact(touch);
    slice.OnContact(touch);
    EXPECT_EQ(slice.CurrentCountJelly(), 2);
}

// The same contact is delivered twice, and only the StuckInCar call in between changes what it
// does. Before it, the obstacle keeps its tag and collider and the slice merely counts as landed.
TEST(SliceBehaviour, ObstaclesActOnlyOnRidingSlices) {
    TestEngine t;
    SliceScene scene(t);
    ProbedSlice& slice = *scene.slice;
    SceneObject& cone = t.World().CreateObject("Cone");
    cone.SetTag("BadObject");
    auto& shape = cone.AddComponent<platform::BoxCollider>();
    platform::Contact hit;
    hit.other = cone.Handle();

    // Not riding yet: an ordinary landing.
    slice.OnContact(hit);
    EXPECT_FALSE(slice.IsWaitCollide());
    EXPECT_EQ(cone.Tag(), "BadObject");
    EXPECT_TRUE(shape.Enabled());

    slice.StuckInCar();
    EXPECT_FALSE(slice.NoUpY());
    EXPECT_EQ(slice.rigid->Detection(), platform::CollisionDetection::Discrete);
    slice.OnContact(hit);
    EXPECT_EQ(cone.Tag(), "Untagged") << "reported to the manager";
    EXPECT_FALSE(shape.Enabled());
}

TEST(SliceBehaviour, EachMultiplierZoneCountsOnceButLightsUpOnEveryEntry) {
    TestEngine t;
    SliceScene scene(t);
    SceneObject& zone = t.World().CreateObject("Zone");
    zone.SetTag("MultiplierZone");
    auto& paint = zone.AddComponent<platform::MeshRenderer>();
    paint.SetSharedMaterial(scenes::MakePaint("Zone", Color::White()));
    SceneObject& glow = t.World().CreateObject("Glow", &zone);
    glow.SetActive(false);
    // This zone has neither a renderer nor a child, so entering it also shows that a zone with
    // nothing to light up still counts.
    SceneObject& other = t.World().CreateObject("Zone2");
    other.SetTag("MultiplierZone");

    scene.slice->OnTriggerEnter(zone);
    EXPECT_EQ(scene.slice->countMultiplier, 1);
    EXPECT_TRUE(glow.ActiveSelf());
    EXPECT_EQ(paint.GetMaterial().baseColor, Color::Clear());
    // The glow and the paint are put back by hand. Otherwise the checks after the second entry
    // would pass on what the first one left behind.
    glow.SetActive(false);
    paint.MaterialInstance().baseColor = Color::White();
    scene.slice->OnTriggerEnter(zone);
    EXPECT_EQ(scene.slice->countMultiplier, 1);
    EXPECT_TRUE(glow.ActiveSelf());
    EXPECT_EQ(paint.GetMaterial().baseColor, Color::Clear());
    scene.slice->OnTriggerEnter(other);
    EXPECT_EQ(scene.slice->countMultiplier, 2);
}

TEST(SliceBehaviour, TheLastZoneEnteredHoldsTheWinnersBurst) {
    TestEngine t;
    SliceScene scene(t);
    ProbedSlice& slice = *scene.slice;
    // The builder adds nothing; the name alone is what the test searches for.
    const platform::Template burst{"MultiplierBurst", [](SceneObject&) {}};
    EXPECT_EQ(slice.GetMultiplierZone(), nullptr);
    slice.InstantiateParticleLastMultiplier(burst);
    EXPECT_EQ(t.World().FindByName("MultiplierBurst"), nullptr) << "no zone, no burst";

    SceneObject* zones[2] = {};
    for (SceneObject*& zone : zones) {
        SceneObject& group = t.World().CreateObject("Multiplier");
        // Three units up, so that the burst's local offset of -3 brings it down to y = 0 in the
        // world.
        group.GetTransform().SetPosition({0.0f, 3.0f, 20.0f});
        zone = &t.World().CreateObject("Zone", &group);
        zone->SetTag("MultiplierZone");
    }
    slice.OnTriggerEnter(*zones[0]);
    slice.OnTriggerEnter(*zones[1]);
    // Going back into the first zone must not make it the last one again, since it has already
    // been counted.
    slice.OnTriggerEnter(*zones[0]);
    EXPECT_EQ(slice.GetMultiplierZone(), zones[1]) << "the last one first entered";
    slice.InstantiateParticleLastMultiplier(burst);
    SceneObject* spawned = t.World().FindByName("MultiplierBurst");
    ASSERT_NE(spawned, nullptr);
    // The burst hangs beside the zone, under the same group, and not under the zone itself. Both
    // groups share a name and a position, so only comparing parents shows which one was used.
    EXPECT_EQ(spawned->GetTransform().Parent(), zones[1]->GetTransform().Parent());
    EXPECT_EQ(spawned->GetTransform().LocalPosition(), Vec3(0.0f, -3.0f, 0.0f));
}

// A pick-up on the road: a trigger volume tagged "ObjectTrigger" holding a slice.
SceneObject& SlicePickUp(platform::World& world) {
    SceneObject& volume = world.CreateObject("ObjectTrigger");
    volume.SetTag("ObjectTrigger");
    volume.AddComponent<platform::BoxCollider>().SetTrigger(true);
    SceneObject& held = world.CreateObject("Onion", &volume);
    held.AddComponent<SliceBehaviour>();
    held.AddComponent<platform::Rigidbody>().SetKinematic(true);
    return volume;
}

TEST(SliceBehaviour, OnlyARidingSliceTakesTheSliceOfAPickUp) {
    TestEngine t;
    SliceScene scene(t);
    ProbedSlice& slice = *scene.slice;
    stacking::StackManager& stack = *scene.stack;
    // The list runs from the bottom up: the bun first, then the slice that does the taking.
    stack.allSlices = {scene.base->GetComponent<SliceBehaviour>(), &slice};
    SceneObject& volume = SlicePickUp(t.World());
    // The handle turns false once the object is destroyed, so it can still be asked when the
    // reference to the volume is no longer valid.
    const platform::ObjectHandle pickUp = volume.Handle();

    slice.OnTriggerEnter(volume);
    EXPECT_EQ(stack.allSlices.size(), 2u) << "not riding yet";
    slice.StuckInCar();
    // A pick-up whose slice is hidden holds nothing to take.
    volume.GetTransform().Child(0).Object().SetActive(false);
    slice.OnTriggerEnter(volume);
    EXPECT_EQ(stack.allSlices.size(), 2u);
    // Gives a destruction requested by the entry above time to take effect, so the handle being
    // true shows that the pick-up was really left alone.
    t.Frames(1);
    ASSERT_TRUE(pickUp);

    volume.GetTransform().Child(0).Object().SetActive(true);
    // Looked up before the entry, because afterwards the slice is no longer inside the pick-up to
    // be found.
    SliceBehaviour* held = volume.GetComponentInChildren<SliceBehaviour>();
    slice.OnTriggerEnter(volume);
    ASSERT_EQ(stack.allSlices.size(), 3u);
    // The taken slice goes in below the one that took it: bun, onion, tomato.
    EXPECT_TRUE(stack.allSlices[1] == platform::Ref<SliceBehaviour>(held));
    EXPECT_TRUE(stack.allSlices[2] == platform::Ref<SliceBehaviour>(&slice));
    // Entered again in the same step, the emptied pick-up gives nothing more.
    slice.OnTriggerEnter(volume);
    EXPECT_EQ(stack.allSlices.size(), 3u);
    t.Frames(1);
    EXPECT_FALSE(pickUp);
}

TEST(SliceBehaviour, AnySliceTakesAKeyOnce) {
    TestEngine t;
    SliceScene scene(t);
    scene.stack->newObjectTemplate = {"KeyFeedback", [](SceneObject&) {}};
    SceneObject& key = t.World().CreateObject("KeyPickUp");
    key.SetTag("KeyObject");
    const platform::ObjectHandle handle = key.Handle();
    // The slice has not been put on the car, so taking a key does not depend on riding.
    ASSERT_TRUE(scene.slice->NoUpY());

    scene.slice->OnTriggerEnter(key);
    EXPECT_EQ(key.Tag(), "Untagged");
    EXPECT_NE(t.World().FindByName("KeyFeedback"), nullptr) << "the manager's WinKey ran";
    // The key object still exists until the frame below, so it can be entered again. Its cleared
    // tag is what keeps it from paying out twice.
    scene.slice->OnTriggerEnter(key);
    t.Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_NE(t.World().FindByName("KeyFeedback"), nullptr);
    std::vector<SceneObject*> roots;
    t.World().Roots(roots);
    // FindByName returns a single object and could not show a duplicate, so the roots are counted
    // instead.
    EXPECT_EQ(std::count_if(roots.begin(), roots.end(),
                            [](SceneObject* o) { return o->Name() == "KeyFeedback"; }),
              1)
        << "one key, however often it is entered";
}

// Until it rides the car a dropped slice may not bounce up; a rejected one is thrown up.
TEST(SliceBehaviour, UpwardMotionIsCancelledUntilRidingExceptForARejectedSlice) {
    TestEngine t;
    SliceScene scene(t);
    ProbedSlice& slice = *scene.slice;
    slice.StopRotation();
    slice.rigid->SetKinematic(false);
    slice.rigid->SetVelocity({1.0f, 3.0f, 0.0f});
    t.Frames(1);
    // The whole velocity is cleared, the sideways 1 as well as the upward 3.
    EXPECT_EQ(slice.rigid->Velocity(), Vec3::Zero());

    slice.EjectSlice();
    slice.rigid->SetVelocity({1.0f, 3.0f, 0.0f});
    // Same velocity as before. Only the EjectSlice call differs, and now the upward part survives
    // the frame.
    t.Frames(1);
    EXPECT_GT(slice.rigid->Velocity().y, 0.0f);
}

// Thrown up off the bun after the result, a slice flies, lands and only then leaves the
// simulation: it stays where it came to rest, and what falls on it later still lands on it.
TEST(SliceBehaviour, ASettlingSliceLeavesTheSimulationOnlyOnceItLiesStill) {
    // The run without the call is the control: it makes the same flight and landing but must keep
    // its body enabled.
    for (const bool settling : {false, true}) {
        SCOPED_TRACE(settling ? "told to settle" : "not told");
        TestEngine t;
        SliceScene scene(t);
        ProbedSlice& slice = *scene.slice;
        slice.StopRotation();
        slice.EjectSlice();
        // Riding slices are exempt from the cancelling of upward motion, which would otherwise
        // stop the throw below.
        slice.StuckInCar();
        slice.rigid->SetKinematic(false);
        slice.rigid->SetConstraints(platform::RigidbodyConstraints::None);
        scene.MoveSliceTo({0.0f, 1.0f, 0.0f});
        slice.rigid->SetVelocity({0.0f, 4.0f, 0.0f});
        if (settling) {
            // Called before the flight has begun, so the slice has to wait through rising and
            // landing before it may leave the simulation.
            slice.SettleWhereItRests();
        }
        float highest = 0.0f;
        int frame = 0;
        // A settling slice ends the loop early. The other one never settles and uses up all 180
        // frames.
        for (; frame < 180 && !slice.IsSettled(); ++frame) {
            t.Frames(1);
            highest = std::max(highest, slice.GetTransform().Position().y);
        }
        // The throw starts at y = 1, so a height above 1.5 proves that the slice rose before it
        // came down.
        EXPECT_GT(highest, 1.5f) << "it flew";
        EXPECT_EQ(slice.IsSettled(), settling);
        EXPECT_EQ(slice.rigid->Enabled(), !settling);
        const Vec3 rest = slice.GetTransform().Position();
        EXPECT_NEAR(rest.y, 0.3f, 0.05f) << "on the bun, frame " << frame;

        SceneObject& crumb = t.World().CreateObject("Crumb");
        crumb.GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
        crumb.AddComponent<platform::Rigidbody>();
        crumb.AddComponent<platform::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
        t.Simulate(2.0f);
        // The slice's top at 0.3 + 0.15 plus half the crumb's 0.3 gives 0.6. With its body
        // disabled, the slice's collider must still hold the crumb up.
        EXPECT_NEAR(crumb.GetTransform().Position().y, 0.6f, 0.05f) << "landed on the slice";
        if (settling) {
            // Compared exactly, with no tolerance: a settled slice may not shift at all, while one
            // still simulated could be nudged by the impact.
            EXPECT_EQ(slice.GetTransform().Position(), rest) << "not pushed by the crumb";
        }
    }
}

}  // namespace
