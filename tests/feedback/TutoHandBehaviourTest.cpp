/*
 * Checks a tutorial hint whose hand moves through a list of waypoints while its zone image spins.
 * HintScene builds the hint and its canvas inside the load, and the tests then step frames and
 * compare the hand's offset and the waypoint index. Loading already runs one frame of an active
 * hint, which the step counts below include. A stored flag can hide a hint when it is first shown,
 * unless the hint is always displayed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "feedback/TutoHandBehaviour.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"
#include "support/TestEngine.h"

using feedback::TutoHandBehaviour;
using platform::Vec2;
using testing_support::TestEngine;

namespace {

// A hint on a canvas at its reference size: the hand at the middle of the screen and the given
// waypoints, all anchored at the middle, offsets in canvas units.
struct HintScene {
    TutoHandBehaviour* hint = nullptr;
    platform::UiRect* hand = nullptr;
    platform::SceneObject* zone = nullptr;

    HintScene(TestEngine& t, std::vector<Vec2> waypoints, bool alwaysDisplayed = true,
              bool startActive = true) {
        // Set before the load so that the canvas has its reference size from the first frame and
        // offsets need no scaling.
        t.Engine().GetTouch().SetScreenSize(1080, 1920);
        t.LoadFixture([&](platform::World& world) {
            platform::SceneObject& canvas = world.CreateObject("Canvas");
            canvas.AddComponent<platform::Canvas>();
            platform::SceneObject& root = world.CreateObject("Hint", &canvas);
            zone = &world.CreateObject("Zone", &root);
            zone->AddComponent<platform::UiRect>();
            auto& zoneImage = zone->AddComponent<platform::Image>();
            platform::SceneObject& handObject = world.CreateObject("Hand", &root);
            hand = &handObject.AddComponent<platform::UiRect>();
            auto& handImage = handObject.AddComponent<platform::Image>();
            hint = &root.AddComponent<TutoHandBehaviour>();
            hint->tutoHand = &handImage;
            hint->zone = &zoneImage;
            hint->speedMove = 120.0f;
            hint->speedRot = 90.0f;
            hint->alwaysDisplayed = alwaysDisplayed;
            for (const Vec2 offset : waypoints) {
                platform::SceneObject& point = world.CreateObject("Waypoint", &root);
                point.AddComponent<platform::UiRect>().offset = offset;
                hint->waypoints.push_back(point.Handle());
            }
            // Done last, after the hint's fields and waypoints are filled in, and still within the
            // build, so a hint placed inactive does not run in the loading frame.
            root.SetActive(startActive);
        });
    }
};

// At 120 canvas units per second the hand moves 2 units a frame.
TEST(TutoHandBehaviour, WithOneWaypointTheHandGoesThereAndStays) {
    TestEngine t;
    HintScene scene(t, {{60.0f, 0.0f}});
    // Read after the load, so it already includes the first step of 2 units; ten more frames add
    // 20.
    const float start = scene.hand->offset.x;
    t.Frames(10);
    EXPECT_NEAR(scene.hand->offset.x - start, 20.0f, 1e-3f);
    t.Simulate(0.5f);
    EXPECT_EQ(scene.hand->offset, (Vec2{60.0f, 0.0f}));
    // With a single waypoint the next index wraps straight back to 0.
    EXPECT_EQ(scene.hint->IdWaypoint(), 0);
    t.Simulate(0.5f);
    EXPECT_EQ(scene.hand->offset, (Vec2{60.0f, 0.0f}));
}

TEST(TutoHandBehaviour, TheHandLoopsThroughItsWaypoints) {
    TestEngine t;
    HintScene scene(t, {{12.0f, 0.0f}, {12.0f, 12.0f}});
    // The loading frame was the first of six steps to the first waypoint.
    t.Frames(4);
    // Five steps of 2 units make 10 of the 12, so the index has not moved on yet.
    EXPECT_EQ(scene.hint->IdWaypoint(), 0);
    t.Frames(1);
    EXPECT_EQ(scene.hand->offset, (Vec2{12.0f, 0.0f}));
    EXPECT_EQ(scene.hint->IdWaypoint(), 1);
    t.Frames(6);
    EXPECT_EQ(scene.hand->offset, (Vec2{12.0f, 12.0f}));
    // Another 12 units take six frames, and after the last waypoint the index returns to 0.
    EXPECT_EQ(scene.hint->IdWaypoint(), 0);
    t.Frames(1);
    // The hand travels back to the first waypoint rather than jumping: one step takes y from 12 to
    // 10.
    EXPECT_EQ(scene.hand->offset, (Vec2{12.0f, 10.0f}));
}

TEST(TutoHandBehaviour, WithoutWaypointsOnlyTheZoneSpins) {
    TestEngine t;
    HintScene scene(t, {});
    const float start = scene.zone->GetTransform().LocalEulerAngles().z;
    t.Frames(20);
    // An empty list must leave the hand in place without stopping the zone, which turns 30 degrees
    // in 20 frames.
    EXPECT_EQ(scene.hand->offset, (Vec2{0.0f, 0.0f}));
    EXPECT_NEAR(scene.zone->GetTransform().LocalEulerAngles().z - start, 30.0f, 0.01f)
        << "90 degrees a second";
}

TEST(TutoHandBehaviour, AHintShownAgainCarriesOnWhereItStopped) {
    TestEngine t;
    HintScene scene(t, {{60.0f, 0.0f}, {0.0f, 0.0f}});
    // About 16 steps with the loading frame, or 32 of the 60 units.
    t.Simulate(0.25f);
    scene.hint->DisableHand();
    EXPECT_FALSE(scene.hint->Object().ActiveSelf());
    const Vec2 stopped = scene.hand->offset;
    t.Simulate(1.0f);
    EXPECT_EQ(scene.hand->offset, stopped);
    scene.hint->Object().SetActive(true);
    t.Simulate(0.25f);
    // The remaining 28 units fit into a quarter of a second; all 60 from the start would need half
    // a second.
    EXPECT_EQ(scene.hint->IdWaypoint(), 1) << "it reached the first waypoint, not restarted";
}

TEST(TutoHandBehaviour, TheStoredFlagHidesOnlyHintsNotAlwaysDisplayed) {
    struct Case {
        int flag;
        bool alwaysDisplayed;
        bool shown;
    };
    // Only a flag of 0 on a hint that is not always displayed hides it.
    for (const Case c :
         {Case{0, false, false}, Case{0, true, true}, Case{1, false, true}, Case{1, true, true}}) {
        // A new engine for each case, so the check on first showing runs afresh.
        TestEngine t;
        t.Store().WriteInt("TutoHand", c.flag);
        // Placed inactive like the game's hints: the check runs when first shown.
        HintScene scene(t, {{60.0f, 0.0f}}, c.alwaysDisplayed, false);
        scene.hint->Object().SetActive(true);
        t.Frames(1);
        EXPECT_EQ(scene.hint->Object().ActiveSelf(), c.shown) << c.flag << c.alwaysDisplayed;
    }
}

}  // namespace
