/*
 * Drives the car's collision component through real contacts and trigger entries instead of
 * calling its handlers. Each test loads a scene that holds the car alone, adds boxes or trigger
 * volumes to the running world, advances time and then checks either the objects spawned by name
 * or the remembered tag. Loading has to come first, because it fills the pointer and handle that
 * the checks use.
 */
#include <gtest/gtest.h>

#include <string>

#include "car/CarCollision.h"
#include "car/CarScene.h"
#include "platform/Collider.h"
#include "platform/Rigidbody.h"
#include "platform/World.h"
#include "stacking/SliceBehaviour.h"
#include "support/TestEngine.h"

using car_testing::CarScene;
using platform::SceneObject;
using platform::Vec3;
using testing_support::TestEngine;

namespace {

// The car's body alone: a kinematic box whose top is at y = 0.5.
struct ContactScene {
    car::CarCollision* collision = nullptr;
    platform::ObjectHandle car;

    void Load(TestEngine& t, bool withEffect) {
        t.LoadFixture([this, withEffect](platform::World& w) {
            SceneObject& o = w.CreateObject("Car");
            // Kinematic, so that landing boxes cannot push the car down and its top stays at 0.5.
            o.AddComponent<platform::Rigidbody>().SetKinematic(true);
            o.AddComponent<platform::BoxCollider>().SetSize({2.0f, 1.0f, 4.0f});
            collision = &o.AddComponent<car::CarCollision>();
            if (withEffect) {
                collision->groundParticleTemplate = CarScene::Named("Dust");
            }
            car = o.Handle();
        });
    }

    // Drops a small dynamic box just above the car, optionally a slice.
    static SceneObject& Drop(TestEngine& t, bool slice, float x) {
        SceneObject& o = t.World().CreateObject(slice ? "Slice" : "Crate");
        // The box is 0.4 high, so its underside starts at 0.55, just 0.05 above the car: half a
        // second of simulation is ample for it to land.
        o.GetTransform().SetPosition({x, 0.75f, 0.0f});
        o.AddComponent<platform::Rigidbody>();
        o.AddComponent<platform::BoxCollider>().SetSize({0.5f, 0.4f, 0.5f});
        if (slice) {
            o.AddComponent<stacking::SliceBehaviour>();
        }
        return o;
    }

    static SceneObject& Volume(platform::World& w, std::string tag, float z) {
        SceneObject& o = w.CreateObject("Volume");
        o.SetTag(std::move(tag));
        o.GetTransform().SetPosition({0.0f, 0.0f, z});
        auto& box = o.AddComponent<platform::BoxCollider>();
        box.SetSize({4.0f, 4.0f, 1.0f});
        box.SetTrigger(true);
        return o;
    }
};

}  // namespace

TEST(CarCollision, FirstSliceToTouchTheCarRaisesTheLandingEffectOnce) {
    TestEngine t;
    ContactScene s;
    s.Load(t, true);
    ContactScene::Drop(t, false, -0.6f);
    t.Simulate(0.5f);
    EXPECT_EQ(CarScene::CountNamed(t.World(), "Dust"), 0);

    ContactScene::Drop(t, true, 0.6f);
    t.Simulate(0.5f);
    ASSERT_EQ(CarScene::CountNamed(t.World(), "Dust"), 1);
    const Vec3 at = t.World().FindByName("Dust")->GetTransform().Position();
    EXPECT_NEAR(at.y, 0.5f, 0.1f);
    // The slice covers x from 0.35 to 0.85, so an effect at the contact lies right of 0.2, while
    // one at the car's centre would fail here.
    EXPECT_GT(at.x, 0.2f);

    ContactScene::Drop(t, true, -0.2f);
    t.Simulate(0.5f);
    EXPECT_EQ(CarScene::CountNamed(t.World(), "Dust"), 1);
    // The effect is not taken away by code.
    t.Simulate(6.0f);
    EXPECT_EQ(CarScene::CountNamed(t.World(), "Dust"), 1);
}

TEST(CarCollision, NoEffectTemplateSpawnsNothing) {
    TestEngine t;
    ContactScene s;
    s.Load(t, false);
    const std::size_t objects = t.World().ObjectCount();
    ContactScene::Drop(t, true, 0.0f);
    t.Simulate(0.5f);
    // The one extra object is the dropped slice itself.
    EXPECT_EQ(t.World().ObjectCount(), objects + 1);
}

TEST(CarCollision, RemembersTheLastTaggedVolumeEntered) {
    TestEngine t;
    ContactScene s;
    s.Load(t, false);
    ContactScene::Volume(t.World(), "KeyObject", 5.0f);
    ContactScene::Volume(t.World(), "Untagged", 10.0f);
    ContactScene::Volume(t.World(), "ObjectTrigger", 15.0f);
    EXPECT_EQ(s.collision->GetCurrentTagCollision(), "");

    struct Step {
        float carZ;
        const char* remembered;
    };
    // The car is 4 long: at z = 10 it spans 8 to 12 and overlaps only the Untagged volume, 9.5 to
    // 10.5, which must leave the remembered tag alone. Going back there from 15 therefore still
    // gives ObjectTrigger.
    const Step steps[] = {{5.0f, "KeyObject"},
                          {7.5f, "KeyObject"},
                          {10.0f, "KeyObject"},
                          {15.0f, "ObjectTrigger"},
                          {10.0f, "ObjectTrigger"}};
    for (const Step& step : steps) {
        s.car->GetTransform().SetPosition({0.0f, 0.0f, step.carZ});
        t.Frames(3);
        EXPECT_EQ(s.collision->GetCurrentTagCollision(), step.remembered) << step.carZ;
    }
}
