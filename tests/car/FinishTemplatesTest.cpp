/*
 * Builds the finish road and the car through their scene templates in a test world, then checks
 * both the layout they leave behind and how it behaves under physics. Each test first loads its
 * fixture, which fills a struct of references to the pieces, and reads positions, tags and
 * components through those references. The finish road comes up inactive, so the tests about zones
 * switch its root on before they look at or simulate them. Two tests run the simulation: one lets
 * a slice slide through the zones, the other drops a box on the car.
 */
#include <gtest/gtest.h>

#include "car/CarBehaviour.h"
#include "car/CarCollision.h"
#include "feedback/PlayGroupParticles.h"
#include "flow/RoadInformation.h"
#include "platform/Collider.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/CarTemplates.h"
#include "scenes/FinishTemplates.h"
#include "stacking/SliceBehaviour.h"
#include "support/TestEngine.h"

using platform::SceneObject;
using platform::Vec3;
using testing_support::TestEngine;

namespace {

struct FinishScene {
    scenes::FinishRoad finish;

    // Must run before any field of `finish` is read, because the builder is what fills it.
    void Load(TestEngine& t, Vec3 at) {
        t.LoadFixture(
            [this, at](platform::World& w) { finish = scenes::BuildFinishRoad(w, nullptr, at); });
    }
};

}  // namespace

TEST(FinishTemplates, FinishRoadWaitsInactiveAndLaunchesAlongTheRoad) {
    TestEngine t;
    FinishScene s;
    s.Load(t, {0.0f, -1.0f, 210.0f});
    SceneObject& root = *s.finish.root;
    EXPECT_FALSE(root.ActiveSelf());
    // Forward is the opposite of the root's own right axis, so the template has to turn the root
    // about y until that axis points to world -z.
    const Vec3 launch = -root.GetTransform().Right();
    EXPECT_NEAR(launch.z, 1.0f, 1e-5f);
    EXPECT_NEAR(launch.x, 0.0f, 1e-5f);
    // With the root at z 210 the destination lies 5 ahead and the finish 65 ahead, giving 215 and
    // 275.
    EXPECT_NEAR(s.finish.destinationPos->GetTransform().Position().z, 215.0f, 1e-3f);
    EXPECT_NEAR(s.finish.finishPos->GetTransform().Position().z, 275.0f, 1e-3f);
    auto* info = root.GetComponent<flow::RoadInformation>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->finishPos == s.finish.finishPos->Handle());
    EXPECT_EQ(s.finish.wallParticles.size(), 2u);
    for (const auto& p : s.finish.wallParticles) {
        EXPECT_FALSE(p->IsPlaying());
    }
}

TEST(FinishTemplates, ZonesAreTaggedVolumesInGroupsWithFinalRoadSurfaces) {
    TestEngine t;
    FinishScene s;
    s.Load(t, {0.0f, 0.0f, 0.0f});
    s.finish.root->SetActive(true);
    ASSERT_EQ(s.finish.zones.size(), 20u);
    // Each zone must lie strictly beyond the one before it, so the order of the list is the order
    // along the road; the first must lie beyond z 0.
    float lastZ = 0.0f;
    for (SceneObject* zone : s.finish.zones) {
        EXPECT_TRUE(zone->CompareTag("MultiplierZone"));
        const auto* box = zone->GetComponent<platform::BoxCollider>();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->IsTrigger());
        EXPECT_NE(zone->GetComponent<platform::MeshRenderer>(), nullptr);
        // The first child is the marker that shows a zone was passed. Other code reaches it by
        // index, so it has to stay child 0 and start inactive.
        ASSERT_GT(zone->GetTransform().ChildCount(), 0u);
        EXPECT_FALSE(zone->GetTransform().Child(0).Object().ActiveSelf());
        // The group stands 3 above the strip, so an effect 3 below it lands on the surface.
        const platform::Transform& group = *zone->GetTransform().Parent();
        EXPECT_NEAR(group.Position().y - zone->GetTransform().Position().y, 3.0f, 1e-4f);
        int finalRoad = 0;
        for (std::size_t i = 0; i < group.ChildCount(); ++i) {
            finalRoad += group.Child(i).Object().CompareTag("FinalRoad") ? 1 : 0;
        }
        EXPECT_EQ(finalRoad, 1);
        EXPECT_GT(zone->GetTransform().Position().z, lastZ);
        lastZ = zone->GetTransform().Position().z;
    }
}

TEST(FinishTemplates, SliceSlidingDownTheStripCountsEveryZoneItPasses) {
    TestEngine t;
    FinishScene s;
    s.Load(t, {0.0f, 0.0f, 0.0f});
    s.finish.root->SetActive(true);
    // A slice on the strip before the first zone, pushed to slide along it.
    SceneObject& o = t.World().CreateObject("Slice");
    // Half of the 1.4 length puts the front edge at 66.7, just short of the first zone at 67.
    o.GetTransform().SetPosition({0.0f, 0.3f, 66.0f});
    auto& body = o.AddComponent<platform::Rigidbody>();
    o.AddComponent<platform::BoxCollider>().SetSize({1.4f, 0.3f, 1.4f});
    auto& slice = o.AddComponent<stacking::SliceBehaviour>();
    slice.StuckInCar();
    body.SetVelocity({0.0f, 0.0f, 14.0f});
    t.Simulate(4.0f);
    const float z = o.GetTransform().Position().z;
    // Zones of 5 start at 67: the slice has passed every zone up to the one it rests in.
    const int expected = static_cast<int>((z - 67.0f) / 5.0f) + 1;
    // One zone alone would not show that counting goes on from zone to zone.
    ASSERT_GT(expected, 1);
    EXPECT_EQ(slice.countMultiplier, expected) << z;
    // Index `expected - 1` is the zone the slice rests in, whose marker is on by now; the next
    // zone still has its marker off. At 14 per second for 4 s the slice gets no further than z
    // 122, which is the twelfth zone, so both indexes stay inside the 20.
    EXPECT_TRUE(s.finish.zones[static_cast<std::size_t>(expected - 1)]
                    ->GetTransform()
                    .Child(0)
                    .Object()
                    .ActiveSelf());
    EXPECT_FALSE(s.finish.zones[static_cast<std::size_t>(expected)]
                     ->GetTransform()
                     .Child(0)
                     .Object()
                     .ActiveSelf());
}

TEST(CarTemplates, CarIsKinematicWithItsCarrierEffectsAndRunner) {
    TestEngine t;
    scenes::CarParts car;
    t.LoadFixture([&car](platform::World& w) { car = scenes::BuildCar(w, {0.0f, -1.45f, 0.0f}); });
    EXPECT_TRUE(car.body->IsKinematic());
    // The carrier sits 1.45 above the car's origin, which cancels the -1.45 the car is placed at.
    EXPECT_NEAR(car.pickUpParent->GetTransform().Position().y, 0.0f, 1e-5f);
    EXPECT_FALSE(car.runningGirl->ActiveSelf());
    ASSERT_EQ(car.dashParticles.size(), 4u);
    ASSERT_TRUE(car.boostParticle);
    EXPECT_TRUE(car.behaviour->rigid == platform::Ref<platform::Rigidbody>(car.body));
    EXPECT_TRUE(car.behaviour->pickUpParent == car.pickUpParent->Handle());
    EXPECT_TRUE(static_cast<bool>(car.collision->groundParticleTemplate));
    // The exhaust sprays out behind the car.
    for (const auto& s : car.boostParticle->particles) {
        // These systems emit along their own up axis, so that axis has to point to -z.
        const Vec3 spray = s->GetTransform().Up();
        EXPECT_NEAR(spray.z, -1.0f, 1e-4f);
        EXPECT_LT(s->GetTransform().Position().z, -2.0f);
    }
    // The deck carries a stack: a box dropped on it comes to rest on the deck.
    SceneObject& box = t.World().CreateObject("Box");
    box.GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    box.AddComponent<platform::Rigidbody>();
    box.AddComponent<platform::BoxCollider>().SetSize({0.5f, 0.3f, 0.5f});
    t.Simulate(2.0f);
    // The box's centre rests half its 0.3 height above the deck, hence the 0.15; the tolerance
    // leaves room for contact settling.
    EXPECT_NEAR(box.GetTransform().Position().y, -1.45f + scenes::kCarDeckHeight + 0.15f, 0.06f);
}
