#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "StackingAreaFixture.h"
#include "feedback/CameraBehaviour.h"
#include "feedback/TutoHandBehaviour.h"
#include "platform/Rigidbody.h"
#include "platform/SoundEmitter.h"
#include "platform/World.h"
#include "platform/render/LineRenderer.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"
#include "support/TestEngine.h"

using platform::Vec3;
using stacking::SliceBehaviour;
using stacking::StackManager;
using testing_support::StackingAreaFixture;
using testing_support::TestEngine;

namespace {

constexpr float kFrame = TestEngine::kFrame;

std::string KindOf(const SliceBehaviour& slice) {
    return slice.Object().Name();
}

bool IsSpecial(const std::string& kind) {
    return kind == "Steak" || kind == "Salad" || kind == "Cheese";
}

// Plays a whole level with well-timed drops and returns the kind of every slice created, in
// id order.
std::vector<std::string> PlayLevel(StackingAreaFixture& area) {
    std::vector<std::string> kinds;
    StackManager& stack = area.Stack();
    while (!stack.CurrentSlice().empty()) {
        EXPECT_EQ(static_cast<int>(stack.CurrentSlice().size()),
                  StackManager::WaveSize(stack.CountSlices()));
        for (const auto& slice : stack.CurrentSlice()) {
            kinds.push_back(KindOf(*slice));
        }
        area.DropWaveAtCentre();
        EXPECT_LT(kinds.size(), 200u) << "the sweep never ends";
        if (kinds.size() >= 200u) {
            break;
        }
    }
    return kinds;
}

TEST(StackManagerWaveSize, FollowsTheCountOfIds) {
    const std::map<int, int> expected{{10, 1}, {20, 1}, {21, 2},  {30, 2},   {31, 3},   {55, 5},
                                      {90, 8}, {91, 9}, {100, 9}, {101, 10}, {110, 10}, {500, 10}};
    for (const auto& [count, n] : expected) {
        EXPECT_EQ(StackManager::WaveSize(count), n) << count << " ids";
    }
}

class StackManagerDeal : public ::testing::TestWithParam<uint64_t> {};

// At "Ingredients" 0 a level is ten ids in waves of one: eleven slices sweep, the fixed three
// once each among ids 1 to 10 and id 11 from the pool.
TEST_P(StackManagerDeal, IngredientsZeroSweepsElevenSlicesWithTheThreeSpecialsOnce) {
    TestEngine t(GetParam());
    StackingAreaFixture area(t, 0);
    area.Start();
    StackManager& stack = area.Stack();
    EXPECT_EQ(stack.CountSlices(), 10);
    ASSERT_EQ(stack.TemplatesSlicesList().size(), 10u);
    const std::vector<const platform::Template*> fixed = stack.TemplatesSlicesList();
    EXPECT_EQ(std::count(fixed.begin(), fixed.end(), &stack.steak), 1);
    EXPECT_EQ(std::count(fixed.begin(), fixed.end(), &stack.salad), 1);
    EXPECT_EQ(std::count(fixed.begin(), fixed.end(), &stack.cheese), 1);
    EXPECT_EQ(std::count(fixed.begin(), fixed.end(), nullptr), 7);

    const std::vector<std::string> kinds = PlayLevel(area);
    ASSERT_EQ(kinds.size(), 11u);
    for (std::size_t id = 1; id <= 10; ++id) {
        const platform::Template* entry = fixed[id - 1];
        if (entry) {
            EXPECT_EQ(kinds[id - 1], entry->name) << "id " << id;
        } else {
            EXPECT_FALSE(IsSpecial(kinds[id - 1])) << "id " << id;
        }
    }
    EXPECT_FALSE(IsSpecial(kinds[10])) << "id 11 comes from the pool";
    EXPECT_EQ(stack.CurrentIdSlice(), 11);
    EXPECT_TRUE(stack.IsWaitLastSlice());
}

INSTANTIATE_TEST_SUITE_P(Seeds, StackManagerDeal, ::testing::Values(1u, 7u, 42u, 1234u));

TEST(StackManager, IngredientsElevenSweepsWavesOfTwoOnBothAxes) {
    TestEngine t(3);
    StackingAreaFixture area(t, 11);
    const float cameraBefore = area.Area().camera->GetTransform().Position().y;
    area.Start();
    StackManager& stack = area.Stack();
    EXPECT_EQ(stack.CountSlices(), 21);
    ASSERT_EQ(stack.CurrentSlice().size(), 2u);
    const SliceBehaviour& first = *stack.CurrentSlice()[0];
    const SliceBehaviour& second = *stack.CurrentSlice()[1];
    const Vec3 right = stack.rightSpawnPos->GetTransform().Position();
    const Vec3 left = stack.leftSpawnPos->GetTransform().Position();
    EXPECT_FALSE(first.isMoveAxisX);
    EXPECT_EQ(first.currentDirection, Vec3::Back());
    EXPECT_EQ(first.GetTransform().Position(),
              (Vec3{right.x, right.y + stack.heightBetween, right.z}));
    EXPECT_TRUE(second.isMoveAxisX);
    EXPECT_EQ(second.currentDirection, Vec3::Right());
    EXPECT_FLOAT_EQ(second.GetTransform().Position().y - first.GetTransform().Position().y,
                    stack.heightBetween);
    EXPECT_FLOAT_EQ(second.GetTransform().Position().x, left.x);
    EXPECT_NEAR(area.Area().camera->GetTransform().Position().y - cameraBefore,
                2.0f * stack.heightBetween, 1e-5f);
    EXPECT_TRUE(first.IsRot() && first.IsWaitCollide() && !first.IsOpaque());
    EXPECT_FALSE(first.linePreview->rendererEnabled);
    EXPECT_TRUE(area.Area().tutoStack->Object().ActiveSelf());

    // Twenty-one ids in waves of two: eleven waves, the last taking ids 21 and 22.
    const std::vector<std::string> kinds = PlayLevel(area);
    EXPECT_EQ(kinds.size(), 22u);
    EXPECT_EQ(stack.CurrentIdSlice(), 22);
}

// Pool picks never repeat the entry before, also across the fixed slices in between, and the
// first pick is never entry 0.
TEST(StackManager, NoTwoConsecutivePoolPicksAreAlike) {
    for (uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
        TestEngine t(seed);
        StackingAreaFixture area(t, 30);
        area.Start();
        const std::vector<std::string> kinds = PlayLevel(area);
        const std::vector<platform::Template>& pool = area.Stack().slicesTemplates;
        std::vector<std::string> picks;
        for (const std::string& kind : kinds) {
            if (!IsSpecial(kind)) {
                picks.push_back(kind);
            }
        }
        ASSERT_FALSE(picks.empty());
        EXPECT_NE(picks.front(), pool.front().name) << "seed " << seed;
        for (std::size_t i = 1; i < picks.size(); ++i) {
            EXPECT_NE(picks[i], picks[i - 1]) << "seed " << seed << ", pick " << i;
        }
    }
}

// A negative upgrade in a hand-edited store deals the ten ids of level 0.
TEST(StackManager, ANegativeIngredientsCountsAsNone) {
    TestEngine t(2);
    StackingAreaFixture area(t, -8);
    area.Start();
    EXPECT_EQ(area.Stack().CountSlices(), 10);
    EXPECT_EQ(PlayLevel(area).size(), 11u);
}

// An upgrade edited up to the largest value deals a bounded level, not billions of slices.
TEST(StackManager, AHugeIngredientsDealsAtMostTheBound) {
    constexpr int kMost = flow::LevelManager::kMaxIngredients + 10;
    for (const int ingredients : {flow::LevelManager::kMaxIngredients, 101, 2147483647}) {
        TestEngine t(2);
        StackingAreaFixture area(t, ingredients);
        area.Start();
        EXPECT_EQ(area.Stack().CountSlices(), kMost) << ingredients;
        EXPECT_EQ(area.Stack().TemplatesSlicesList().size(), std::size_t{kMost});
    }
}

// A scene without ordinary slices still deals the fixed three, and ends the sweep cleanly at
// the first id it has nothing for.
TEST(StackManager, AnEmptyPoolEndsTheSweepAtTheFirstIdItCannotMake) {
    TestEngine t(2);
    StackingAreaFixture area(t, 0);
    area.Stack().slicesTemplates.clear();
    area.Start();
    for (const std::string& kind : PlayLevel(area)) {
        EXPECT_TRUE(IsSpecial(kind)) << kind;
    }
    EXPECT_TRUE(area.Stack().IsWaitLastSlice());
    t.Simulate(1.1f);
    EXPECT_EQ(area.Stack().StackEndCount(), 1);
}

TEST(StackManager, APoolOfOneGivesThatSliceEveryTime) {
    TestEngine t(9);
    StackingAreaFixture area(t, 0);
    area.Stack().slicesTemplates.resize(1);
    area.Start();
    const std::string only = area.Stack().slicesTemplates.front().name;
    for (const std::string& kind : PlayLevel(area)) {
        EXPECT_TRUE(IsSpecial(kind) || kind == only) << kind;
    }
}

// Inside the centre zone (strictly) the sweep runs at `speed`, elsewhere at twice that.
TEST(StackManager, SpeedHalvesStrictlyInsideTheCentreZone) {
    struct Case {
        float distance;
        float expectedSpeed;
    };
    for (const Case c : {Case{2.0f, 10.0f}, Case{1.0f, 10.0f}, Case{0.999f, 5.0f}, Case{0.5f, 5.0f},
                         Case{-0.999f, 5.0f}, Case{-1.0f, 10.0f}}) {
        TestEngine t;
        StackingAreaFixture area(t);
        area.Start();
        area.PlaceWave(c.distance);
        SliceBehaviour& slice = area.Lowest();
        const float before = area.LowestOffset();
        area.Stack().MoveSlices();
        EXPECT_EQ(slice.isNearCenter, std::fabs(c.distance) < 1.0f) << c.distance;
        EXPECT_NEAR(std::fabs(area.LowestOffset() - before), c.expectedSpeed * kFrame, 1e-5f)
            << "at " << c.distance;
    }
}

// A slice turns once it has passed a bound, from where it stands; it is not clamped.
TEST(StackManager, ASliceTurnsBackOncePastItsBound) {
    TestEngine t;
    StackingAreaFixture area(t);
    area.Start();
    StackManager& stack = area.Stack();
    const float reach = stack.rightSpawnPos->GetTransform().Position().z;
    area.PlaceWave(-reach + 0.05f);
    stack.MoveSlices();
    EXPECT_LT(area.LowestOffset(), -reach);
    EXPECT_EQ(area.Lowest().currentDirection, Vec3::Forward());
    stack.MoveSlices();
    EXPECT_GT(area.LowestOffset(), -reach);
}

// The stop window includes its border: a tap just outside it is ignored, one on it drops.
TEST(StackManager, TheStopWindowIgnoresTapsOutsideAndDropsOnItsBorder) {
    struct Case {
        float beyond;  // past the window's border; negative: inside
        float side;
        bool drops;
    };
    for (const Case c :
         {Case{0.2f, 1.0f, false}, Case{0.2f, -1.0f, false}, Case{0.0002f, 1.0f, false},
          Case{0.0f, 1.0f, true}, Case{0.0f, -1.0f, true}, Case{-2.0f, 1.0f, true}}) {
        TestEngine t;
        StackingAreaFixture area(t);
        area.Start();
        t.Frames(1);
        area.PlaceWave(c.side * (area.Stack().offsetPosStop + c.beyond));
        const int pulses = t.Haptics().ShortCount();
        SliceBehaviour& lowest = area.Lowest();
        area.Stack().StopSlice();
        EXPECT_EQ(lowest.IsRot(), !c.drops) << c.beyond;
        EXPECT_EQ(lowest.rigid->IsKinematic(), !c.drops) << c.beyond;
        EXPECT_EQ(t.Haptics().ShortCount() - pulses, c.drops ? 1 : 0) << c.beyond;
        EXPECT_EQ(area.Area().tutoStack->Object().ActiveSelf(), !c.drops) << c.beyond;
    }
}

// The praise text shows for a drop strictly inside 0.2 of the axis in both x and z.
TEST(StackManager, PraiseTextShowsOnlyStrictlyInsideItsSquare) {
    struct Case {
        Vec3 offset;
        bool praised;
    };
    for (const Case c : {Case{{0.19f, 0.0f, 0.0f}, true}, Case{{0.0f, 0.0f, -0.19f}, true},
                         Case{{0.2f, 0.0f, 0.0f}, false}, Case{{0.0f, 0.0f, -0.2f}, false},
                         Case{{0.15f, 0.0f, 0.19f}, true}, Case{{0.19f, 0.0f, 0.2f}, false}}) {
        TestEngine t;
        StackingAreaFixture area(t);
        area.Start();
        platform::Transform& tr = area.Lowest().GetTransform();
        tr.SetPosition({c.offset.x, tr.Position().y, c.offset.z});
        EXPECT_EQ(area.Stack().IsSliceNearOfCenter(), c.praised);
        area.Stack().StopSlice();
        EXPECT_EQ(t.World().FindByName("TextGreat") != nullptr, c.praised)
            << c.offset.x << ", " << c.offset.z;
        t.Simulate(1.6f);
        EXPECT_EQ(t.World().FindByName("TextGreat"), nullptr) << "the badge removes itself";
    }
}

// A wave whose upper slice is not over the stack is thrown off whole; the phase ends and its
// end runs once, whatever comes after.
TEST(StackManager, ARejectedWaveIsThrownOffWholeAndEndsThePhaseOnce) {
    TestEngine t(5);
    StackingAreaFixture area(t, 11);
    area.Start();
    StackManager& stack = area.Stack();
    const std::vector<platform::Ref<SliceBehaviour>> wave = stack.CurrentSlice();
    ASSERT_EQ(wave.size(), 2u);
    // The lower one over the bun, the upper one far out along its axis.
    area.PlaceWave(0.0f);
    platform::Transform& upper = wave[1]->GetTransform();
    upper.SetPosition({3.0f, upper.Position().y, 0.0f});
    t.Frames(1);
    ASSERT_TRUE(wave[0]->isRaycast);
    ASSERT_FALSE(wave[1]->isRaycast);
    const std::size_t stacked = stack.allSlices.size();
    stack.StopSlice();

    EXPECT_TRUE(stack.CurrentSlice().empty());
    EXPECT_TRUE(stack.IsWaitLastSlice());
    EXPECT_EQ(stack.allSlices.size(), stacked - 2);
    for (const auto& slice : wave) {
        EXPECT_EQ(std::count(stack.allSlices.begin(), stack.allSlices.end(), slice), 0);
        EXPECT_EQ(slice->GetTransform().Parent(), nullptr);
        EXPECT_FALSE(slice->rigid->IsKinematic());
        EXPECT_EQ(slice->rigid->Constraints(), platform::RigidbodyConstraints::None);
        EXPECT_FALSE(slice->IsWaitCollide());
        EXPECT_FALSE(slice->linePreview->rendererEnabled);
    }
    t.Frames(2);
    // The push: outwards from the axis and upwards, in one physics step.
    EXPECT_GT(wave[1]->rigid->Velocity().x, 0.0f);
    EXPECT_GT(wave[0]->rigid->Velocity().y, 0.0f);

    // Later taps do nothing; the end of the phase comes once, one second later.
    stack.StopSlice();
    t.Simulate(0.9f);
    EXPECT_EQ(stack.StackEndCount(), 0);
    t.Simulate(0.2f);
    EXPECT_EQ(stack.StackEndCount(), 1);
    stack.StopSlice();
    t.Simulate(5.0f);
    EXPECT_EQ(stack.StackEndCount(), 1);
    EXPECT_EQ(stack.CurrentIdSlice(), 2);
    EXPECT_FALSE(wave[0]) << "thrown-off slices are gone five seconds later";
    EXPECT_FALSE(wave[1]);
}

TEST(StackManager, TheEndOfTheSweepRunsOnceWhenTheIdsAreUsedUp) {
    TestEngine t(8);
    StackingAreaFixture area(t, 0);
    area.Start();
    PlayLevel(area);
    StackManager& stack = area.Stack();
    EXPECT_TRUE(stack.IsMove());
    t.Simulate(0.9f);
    EXPECT_EQ(stack.StackEndCount(), 0);
    // The base and the eleven accepted slices, bottom first, each frozen where it landed.
    ASSERT_EQ(stack.allSlices.size(), 12u);
    for (std::size_t i = 1; i < stack.allSlices.size(); ++i) {
        const SliceBehaviour& slice = *stack.allSlices[i];
        EXPECT_TRUE(slice.rigid->IsKinematic()) << i;
        EXPECT_EQ(slice.rigid->Constraints(), platform::RigidbodyConstraints::OnlyVerticalMotion);
        EXPECT_TRUE(slice.IsOpaque()) << i;
        EXPECT_GT(slice.GetTransform().Position().y,
                  stack.allSlices[i - 1]->GetTransform().Position().y);
    }
    t.Simulate(0.2f);
    EXPECT_EQ(stack.StackEndCount(), 1);
    stack.StopSlice();
    t.Simulate(2.0f);
    EXPECT_EQ(stack.StackEndCount(), 1);
    EXPECT_EQ(stack.allSlices.size(), 13u) << "one bread top";
}

// A fixture contact with an obstacle, as a riding slice reports it.
platform::Contact ContactWith(platform::SceneObject& other) {
    platform::Contact contact;
    contact.other = other.Handle();
    contact.pointCount = 1;
    contact.points[0].point = other.GetTransform().Position();
    return contact;
}

TEST(StackManager, AnObstacleKnocksOffOneMiddleSliceOnce) {
    TestEngine t(4);
    StackingAreaFixture area(t, 0);
    area.Start();
    for (int i = 0; i < 4; ++i) {
        area.DropWaveAtCentre();
    }
    t.Simulate(1.0f);
    StackManager& stack = area.Stack();
    // The bun, four landed slices and the one sweeping.
    const std::vector<platform::Ref<SliceBehaviour>> before = stack.allSlices;
    ASSERT_EQ(before.size(), 6u);
    platform::SceneObject& obstacle = t.World().CreateObject("Cone");
    obstacle.SetTag("BadObject");
    const auto& hit = obstacle.AddComponent<platform::SoundEmitter>();
    const unsigned heardBefore = hit.PlayCount();

    stack.EjectSlice(ContactWith(obstacle));
    EXPECT_EQ(obstacle.Tag(), "Untagged");
    EXPECT_EQ(hit.PlayCount(), heardBefore + 1) << "the hit is heard";
    ASSERT_EQ(stack.allSlices.size(), 5u);
    EXPECT_EQ(stack.allSlices.front(), before.front());
    EXPECT_EQ(stack.allSlices.back(), before.back());
    stack.EjectSlice(ContactWith(obstacle));
    EXPECT_EQ(stack.allSlices.size(), 5u) << "each obstacle acts once";
    EXPECT_EQ(hit.PlayCount(), heardBefore + 1);
    t.Simulate(2.1f);
    EXPECT_EQ(std::count_if(before.begin(), before.end(), [](const auto& s) { return !s; }), 1);
}

TEST(StackManager, AnObstacleLeavesAStackOfTwoAlone) {
    TestEngine t(4);
    StackingAreaFixture area(t, 0);
    area.Start();
    area.DropWaveAtCentre();
    StackManager& stack = area.Stack();
    stack.allSlices.resize(2);
    platform::SceneObject& obstacle = t.World().CreateObject("Cone");
    obstacle.SetTag("BadObject");
    stack.EjectSlice(ContactWith(obstacle));
    EXPECT_EQ(obstacle.Tag(), "Untagged");
    EXPECT_EQ(stack.allSlices.size(), 2u);
}

}  // namespace
