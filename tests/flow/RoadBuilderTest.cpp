#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "flow/RoadBuilder.h"
#include "flow/RoadInformation.h"
#include "flow/RoadPart.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/World.h"
#include "support/TestEngine.h"

using flow::RoadBuilder;
using flow::RoadPart;
using platform::SceneObject;
using platform::Template;
using platform::Vec3;
using platform::World;
using testing_support::TestEngine;

namespace {

constexpr float kLaneX = 2.0f;

// A road part like the game's: three lane points across its middle.
Template PartTemplate() {
    return {"RoadPart", [](SceneObject& root) {
                World& w = root.GetWorld();
                auto& part = root.AddComponent<RoadPart>();
                SceneObject& left = w.CreateObject("Left", &root);
                left.GetTransform().SetLocalPosition({-kLaneX, 0.5f, 10.0f});
                SceneObject& centre = w.CreateObject("Center", &root);
                centre.GetTransform().SetLocalPosition({0.0f, 0.5f, 10.0f});
                SceneObject& right = w.CreateObject("Right", &root);
                right.GetTransform().SetLocalPosition({kLaneX, 0.5f, 10.0f});
                part.leftPos = left.Handle();
                part.centerPos = centre.Handle();
                part.rightPos = right.Handle();
            }};
}

Template Tagged(std::string name, std::string tag) {
    return {name, [tag](SceneObject& root) { root.SetTag(tag); }};
}

// The road of one level: an authored start piece under a "Road" root, an inactive finish
// road, and the builder wired to them.
struct RoadFixture {
    RoadBuilder road;
    std::vector<Template> slices{Tagged("Slice", "Untagged")};
    platform::ObjectHandle start;
    platform::ObjectHandle finish;
    platform::ObjectHandle car;

    explicit RoadFixture(TestEngine& t, int countRoadObjects = 5) {
        road.roadPartTemplate = PartTemplate();
        road.objectTriggerTemplate = Tagged("ObjectTrigger", "ObjectTrigger");
        road.keyObjectTemplate = Tagged("Key", "Untagged");
        road.badObjects = {Tagged("Cone", "BadObject"), Tagged("Barrier", "BadObject"),
                           Tagged("Tyres", "BadObject")};
        road.countRoadObjects = countRoadObjects;
        t.LoadFixture([this](World& w) {
            SceneObject& root = w.CreateObject("Road");
            SceneObject& piece = w.CreateObject("StartPiece", &root);
            SceneObject& finishRoad = w.CreateObject("FinishRoad", &root);
            finishRoad.AddComponent<flow::RoadInformation>();
            finishRoad.SetActive(false);
            car = w.CreateObject("Car").Handle();
            start = piece.Handle();
            finish = finishRoad.Handle();
        });
        road.lastRoadPart = start;
        road.finishRoad = finish;
    }

    // Objects on a part besides its three lane points.
    static std::vector<SceneObject*> Carried(RoadPart& part) {
        std::vector<SceneObject*> out;
        const platform::Transform& t = part.GetTransform();
        for (std::size_t i = 0; i < t.ChildCount(); ++i) {
            SceneObject& child = t.Child(i).Object();
            if (child.Name() != "Left" && child.Name() != "Center" && child.Name() != "Right") {
                out.push_back(&child);
            }
        }
        return out;
    }
};

// Runs the builder's frame work for a car object, as the level manager does.
class RoadDriver : public platform::Component {
public:
    RoadDriver(RoadFixture& fixture) : fixture_(fixture) {}

protected:
    void OnTick() override {
        fixture_.road.ManageRoad(GetEngine(), GetTransform().Position(), fixture_.slices);
    }

private:
    RoadFixture& fixture_;
};

}  // namespace

TEST(RoadBuilder, PlacementMarksTheChosenPartsWithinTheRoadLength) {
    struct Case {
        int count;
        int maxSpawnRoad;
        int expectedMarked;
    };
    // The probe looks at eleven entries, so on a road of ten every placement finds room; more
    // placements than parts fill every part; a road of no parts takes none.
    const Case cases[] = {{0, 10, 0},   {-3, 10, 0},  {1, 10, 1}, {5, 10, 5},
                          {10, 10, 10}, {15, 10, 10}, {4, 1, 1},  {5, 0, 0}};
    for (const Case& c : cases) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            platform::Random random(seed);
            RoadBuilder road;
            road.countRoadObjects = c.count;
            road.maxSpawnRoad = c.maxSpawnRoad;
            road.PlaceObjectsRoad(random);
            int marked = 0;
            for (int v : road.ObjectsByRoad()) {
                EXPECT_TRUE(v == 0 || v == 1);
                marked += v;
            }
            EXPECT_EQ(static_cast<int>(road.ObjectsByRoad().size()),
                      c.maxSpawnRoad > 0 ? c.maxSpawnRoad : 0);
            EXPECT_EQ(marked, c.expectedMarked) << "count " << c.count << " seed " << seed;
        }
    }
}

TEST(RoadBuilder, EleventhSpawnPlacesTheFinishRoadTenUnitsBeyondTheTenthPart) {
    TestEngine t;
    RoadFixture f(t);
    f.road.PlaceObjectsRoad(t.Engine().GetRandom());

    for (int i = 1; i <= 10; ++i) {
        f.road.SpawnNewRoadPart(t.Engine(), f.slices);
        ASSERT_EQ(static_cast<int>(f.road.roadParts.size()), i);
        RoadPart& part = *f.road.roadParts.back();
        EXPECT_EQ(part.GetTransform().Position().z, 20.0f * static_cast<float>(i));
        EXPECT_EQ(part.GetTransform().Parent(), f.start->GetTransform().Parent());
        EXPECT_TRUE(f.road.lastRoadPart == part.Object().Handle());
    }
    EXPECT_FALSE(f.finish->ActiveSelf());

    f.road.SpawnNewRoadPart(t.Engine(), f.slices);
    EXPECT_TRUE(f.finish->ActiveSelf());
    EXPECT_EQ(f.finish->GetTransform().Position(), Vec3(0.0f, 0.0f, 210.0f));
    EXPECT_TRUE(f.road.lastRoadPart == f.finish);
    EXPECT_EQ(f.road.CurrentIdSpawnRoad(), 11);

    const std::size_t objects = t.World().ObjectCount();
    for (int i = 0; i < 3; ++i) {
        f.road.SpawnNewRoadPart(t.Engine(), f.slices);
    }
    EXPECT_EQ(f.road.CurrentIdSpawnRoad(), 11);
    EXPECT_EQ(f.road.roadParts.size(), 10u);
    EXPECT_EQ(t.World().ObjectCount(), objects);
    EXPECT_EQ(f.finish->GetTransform().Position(), Vec3(0.0f, 0.0f, 210.0f));
}

TEST(RoadBuilder, CountOfRoadObjectsDecidesWhichPartsCarrySomething) {
    struct Case {
        int count;
        bool everyPart;  // else none
    };
    const Case cases[] = {{0, false}, {10, true}, {12, true}};
    for (const Case& c : cases) {
        TestEngine t(7);
        RoadFixture f(t, c.count);
        f.road.PlaceObjectsRoad(t.Engine().GetRandom());
        for (int i = 0; i < 10; ++i) {
            f.road.SpawnNewRoadPart(t.Engine(), f.slices);
        }
        for (const auto& part : f.road.roadParts) {
            EXPECT_EQ(RoadFixture::Carried(*part).size(), c.everyPart ? 1u : 0u)
                << "count " << c.count;
        }
        if (!c.everyPart) {
            EXPECT_FALSE(f.road.AlreadyKey());
        }
    }
}

TEST(RoadBuilder, EveryObjectSitsOnALanePointWithItsTagAndLook) {
    int keys = 0;
    int obstacles = 0;
    int slices = 0;
    int rightLane = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        TestEngine t(seed);
        RoadFixture f(t, 10);
        f.road.PlaceObjectsRoad(t.Engine().GetRandom());
        for (int i = 0; i < 10; ++i) {
            f.road.SpawnNewRoadPart(t.Engine(), f.slices);
        }
        int keysThisLevel = 0;
        for (const auto& part : f.road.roadParts) {
            const std::vector<SceneObject*> carried = RoadFixture::Carried(*part);
            ASSERT_EQ(carried.size(), 1u);
            SceneObject& o = *carried.front();
            const Vec3 local = o.GetTransform().LocalPosition();
            EXPECT_EQ(local.z, 10.0f);
            EXPECT_TRUE(local.x == -kLaneX || local.x == 0.0f || local.x == kLaneX);
            rightLane += local.x == kLaneX ? 1 : 0;
            if (o.CompareTag("BadObject")) {
                ++obstacles;
                EXPECT_EQ(o.GetTransform().LocalScale(), Vec3::One());
                continue;
            }
            // Both pick-ups are the enlarged trigger holding their content.
            EXPECT_EQ(o.GetTransform().LocalScale(), Vec3(1.5f, 1.5f, 1.5f));
            ASSERT_EQ(o.GetTransform().ChildCount(), 1u);
            SceneObject& content = o.GetTransform().Child(0).Object();
            if (o.CompareTag("KeyObject")) {
                ++keysThisLevel;
                EXPECT_EQ(content.Name(), "Key");
                EXPECT_EQ(content.GetTransform().LocalScale(), Vec3(0.5f, 0.5f, 0.5f));
            } else {
                ++slices;
                EXPECT_TRUE(o.CompareTag("ObjectTrigger"));
                EXPECT_EQ(content.Name(), "Slice");
                EXPECT_EQ(content.GetTransform().LocalScale(), Vec3::One());
            }
        }
        EXPECT_LE(keysThisLevel, 1) << "seed " << seed;
        EXPECT_EQ(f.road.AlreadyKey(), keysThisLevel == 1);
        keys += keysThisLevel;
    }
    // 400 object-bearing parts: keys in about four levels of ten, obstacles and slices alike,
    // and the right lane half the time. Loose bounds: the draws are seeded, this only guards
    // against a lane or a kind that never comes.
    EXPECT_GT(keys, 5);
    EXPECT_GT(obstacles, 120);
    EXPECT_GT(slices, 120);
    EXPECT_GT(rightLane, 150);
    EXPECT_LT(rightLane, 250);
}

TEST(RoadBuilder, FrameTicksKeepFivePartsAheadAndRemoveThoseFortyUnitsBehind) {
    TestEngine t;
    RoadFixture f(t);
    SceneObject& car = *f.car;
    car.AddComponent<RoadDriver>(f);

    // Nothing is built before the placement: the title screen shows the authored start only.
    t.Frames(3);
    EXPECT_TRUE(f.road.roadParts.empty());

    f.road.PlaceObjectsRoad(t.Engine().GetRandom());
    t.Frames(1);
    EXPECT_EQ(f.road.roadParts.size(), 1u);
    t.Frames(10);
    // One part per frame until the far end is 100 units away: parts at 20 to 100.
    ASSERT_EQ(f.road.roadParts.size(), 5u);
    EXPECT_EQ(f.road.lastRoadPart->GetTransform().Position().z, 100.0f);

    car.GetTransform().SetPosition({0.0f, 0.0f, 60.0f});
    t.Frames(1);
    // 60 is not past 20 + 40; the far end is within 100 again, so one part is added.
    EXPECT_EQ(f.road.roadParts.size(), 6u);
    EXPECT_EQ(f.road.roadParts.front()->GetTransform().Position().z, 20.0f);

    platform::Ref<RoadPart> first = f.road.roadParts.front();
    car.GetTransform().SetPosition({0.0f, 0.0f, 61.0f});
    t.Frames(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(f.road.roadParts.front()->GetTransform().Position().z, 40.0f);

    // Driving on: at most one part is added and one removed per frame, and about seven parts
    // are alive at a time (five ahead within 100 units, two behind within 40).
    std::size_t most = 0;
    for (float z = 61.0f; z <= 300.0f; z += 1.0f) {
        const std::size_t before = f.road.roadParts.size();
        car.GetTransform().SetPosition({0.0f, 0.0f, z});
        t.Frames(1);
        const std::size_t after = f.road.roadParts.size();
        EXPECT_LE(after, before + 1);
        EXPECT_GE(after + 1, before);
        most = std::max(most, after);
    }
    EXPECT_LE(most, 8u);
    // The finish road closes the road, every created part is gone behind the car; the start
    // piece and the finish road stay.
    EXPECT_TRUE(f.road.lastRoadPart == f.finish);
    EXPECT_EQ(f.finish->GetTransform().Position().z, 210.0f);
    EXPECT_TRUE(f.road.roadParts.empty());
    EXPECT_TRUE(f.start);
    EXPECT_TRUE(f.finish);
}
