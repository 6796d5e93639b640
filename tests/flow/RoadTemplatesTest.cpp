/*
 * Builds road from the scene templates in a test engine and measures the resulting boxes against
 * the lane, road and height constants. GameRoad ties the pieces together: Load creates the start
 * of the road and hands its last part and the templates to a RoadBuilder, and BuildLevel calls
 * Load, places the objects and spawns ten parts. The tests then walk the children of each part,
 * pick out what it carries by tag, and compare world positions and half extents. The level tests
 * repeat this with several seeds, using a fresh engine and road each time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow/RoadBuilder.h"
#include "flow/RoadPart.h"
#include "platform/Collider.h"
#include "platform/PhysicsWorld.h"
#include "platform/World.h"
#include "scenes/RoadTemplates.h"
#include "scenes/SliceTemplates.h"
#include "support/TestEngine.h"

using platform::SceneObject;
using platform::Vec3;
using testing_support::TestEngine;

namespace {

struct GameRoad {
    scenes::RoadTemplates templates = scenes::MakeRoadTemplates();
    scenes::SliceTemplates slices = scenes::MakeSliceTemplates();
    flow::RoadBuilder road;
    SceneObject* last = nullptr;

    void Load(TestEngine& t) {
        // The builder lambda has to run before LoadFixture returns, because last is dereferenced a
        // few lines below to get its handle.
        t.LoadFixture([this](platform::World& w) {
            SceneObject& root = w.CreateObject("Road");
            last = &scenes::BuildRoadStart(root, templates, 3);
        });
        road.roadPartTemplate = templates.roadPart;
        road.objectTriggerTemplate = templates.objectTrigger;
        road.keyObjectTemplate = templates.keyObject;
        road.badObjects = templates.badObjects;
        road.lastRoadPart = last->Handle();
        // Matches the ten spawns in BuildLevel; change both together, along with the size and end
        // position the last test expects.
        road.countRoadObjects = 10;
    }

    // Loads the road and builds the ten parts of a level, each with what it carries.
    void BuildLevel(TestEngine& t) {
        Load(t);
        // Placement comes before the first spawn and draws on the engine's own generator, which is
        // how the seed loops below can vary the layout.
        road.PlaceObjectsRoad(t.Engine().GetRandom());
        for (int i = 0; i < 10; ++i) {
            road.SpawnNewRoadPart(t.Engine(), slices.pool);
        }
    }
};

// The world centre of an object's box: the geometry's offset is in world units already.
Vec3 Centre(const SceneObject& o) {
    const platform::Transform& t = o.GetTransform();
    // The offset is turned with the object but not scaled. The object must have a BoxCollider, as
    // the pointer is used without a check.
    return t.Position() + t.Rotation() * o.GetComponent<platform::BoxCollider>()->Geometry().center;
}

// The highest point a solid or trigger box reaches above the road surface (y = 0).
float Top(const SceneObject& o) {
    const auto* box = o.GetComponent<platform::BoxCollider>();
    const platform::ColliderGeometry g = box->Geometry();
    // Adds the half extent along the box's own y axis, so this is the true top only for a box that
    // stands upright; a turn about y does not matter. A centre at 0.5 with a half extent of 0.5
    // gives 1.
    return Centre(o).y + g.halfExtents.y;
}

}  // namespace

TEST(RoadTemplates, StartOfTheRoadEndsOnItsOriginWithSolidSurfacesAndLanePoints) {
    TestEngine t;
    GameRoad g;
    g.Load(t);
    EXPECT_EQ(g.last->GetTransform().Position(), Vec3(0.0f, 0.0f, 0.0f));
    auto* part = g.last->GetComponent<flow::RoadPart>();
    ASSERT_NE(part, nullptr);
    const float lanes[] = {-scenes::kLaneOffset, 0.0f, scenes::kLaneOffset};
    const platform::ObjectHandle points[] = {part->leftPos, part->centerPos, part->rightPos};
    for (int i = 0; i < 3; ++i) {
        // Fatal on purpose: the handle is dereferenced on the next line.
        ASSERT_TRUE(points[i]);
        EXPECT_EQ(points[i]->GetTransform().Position(), Vec3(lanes[i], scenes::kLaneHeight, 0.0f));
    }
    // A slice dropped anywhere on the start lands on road: the three pieces join up.
    platform::RaycastHit hit;
    // Thirty rays at z = -49, -47 and so on up to 9, each starting at y = 2 and reaching down to y
    // = -1. A gap between pieces shows up as a miss, a step between them as a height other than 0.
    for (float z = -49.0f; z < 10.0f; z += 2.0f) {
        EXPECT_TRUE(t.Engine().GetPhysics().Raycast({3.5f, 2.0f, z}, Vec3::Down(), 3.0f, hit)) << z;
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
    }
}

// The lanes mean something: whatever a road part carries stays clear of a burger riding in the
// next lane (its widest slice is the bun), and every lane's burger stays over the road.
TEST(RoadTemplates, WhatALaneCarriesClearsABurgerInTheNextLane) {
    int carriedSeen = 0;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        TestEngine t(seed);
        GameRoad g;
        g.BuildLevel(t);
        for (const auto& part : g.road.roadParts) {
            const platform::Transform& tr = part->GetTransform();
            for (std::size_t i = 0; i < tr.ChildCount(); ++i) {
                const SceneObject& c = tr.Child(i).Object();
                const auto* box = c.GetComponent<platform::BoxCollider>();
                // Children without a box or without one of these tags are not something the part
                // carries, so they are passed over.
                if (box == nullptr ||
                    !(c.CompareTag("BadObject") || c.CompareTag("ObjectTrigger") ||
                      c.CompareTag("KeyObject"))) {
                    continue;
                }
                ++carriedSeen;
                const float lane = c.GetTransform().Position().x;
                const float halfWidth = box->Geometry().halfExtents.x;
                // The burger is centred one lane away, so the object's half width and the burger's
                // radius together must not span the lane distance.
                EXPECT_LT(halfWidth + scenes::kBaseRadius, scenes::kLaneOffset) << c.Name();
                // The half width above only measures the reach to either side if the box is
                // centred on the lane in x.
                EXPECT_NEAR(Centre(c).x, lane, 1e-4f) << c.Name();
            }
        }
    }
    // Keeps the test from passing emptily: six levels of ten parts are searched, and more than
    // thirty tagged boxes must turn up.
    EXPECT_GT(carriedSeen, 30);
    EXPECT_LE(scenes::kLaneOffset + scenes::kBaseRadius, scenes::kRoadWidth * 0.5f);
}

TEST(RoadTemplates, BuiltRoadCarriesTaggedPickUpsAndObstaclesThatReachTheBurger) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        TestEngine t(seed);
        GameRoad g;
        g.BuildLevel(t);
        ASSERT_EQ(g.road.roadParts.size(), 10u);
        // The start ends at z = 0, so ten parts ending at 200 advance by 20 each on average.
        EXPECT_EQ(g.road.roadParts.back()->GetTransform().Position().z, 200.0f);
        for (const auto& part : g.road.roadParts) {
            const platform::Transform& tr = part->GetTransform();
            SceneObject* carried = nullptr;
            for (std::size_t i = 0; i < tr.ChildCount(); ++i) {
                SceneObject& c = tr.Child(i).Object();
                if (c.CompareTag("BadObject") || c.CompareTag("ObjectTrigger") ||
                    c.CompareTag("KeyObject")) {
                    // With several matches the last one is kept; the assertion below requires at
                    // least one on every part.
                    carried = &c;
                }
            }
            ASSERT_NE(carried, nullptr);
            const auto* box = carried->GetComponent<platform::BoxCollider>();
            ASSERT_NE(box, nullptr);
            // Bad objects must block, while pick-ups must let the burger pass through and only
            // report the touch.
            EXPECT_EQ(box->IsTrigger(), !carried->CompareTag("BadObject"));
            EXPECT_NEAR(Top(*carried), scenes::kObstacleHeight, 1e-3f) << carried->Name();
            if (carried->CompareTag("BadObject")) {
                // Solid from the surface up.
                const platform::ColliderGeometry geo = box->Geometry();
                EXPECT_NEAR(Centre(*carried).y - geo.halfExtents.y, 0.0f, 1e-3f);
            }
        }
    }
}
