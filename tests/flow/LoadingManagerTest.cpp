/*
 * Runs the loading component in a start-up scene and checks that it switches two stored settings
 * on and then moves to the next registered scene a single time.
 */
#include <gtest/gtest.h>

#include "flow/LoadingManager.h"
#include "flow/ProgressKeys.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "support/TestEngine.h"

namespace {

namespace keys = flow::keys;

TEST(LoadingManager, SwitchesVibrationAndHintsOnAndLoadsTheNextSceneOnce) {
    testing_support::TestEngine t;
    // Both settings start at 0, so the 1 read later must have been written by the component.
    t.Store().WriteInt(keys::kVibration, 0);
    t.Store().WriteInt(keys::kTutoHand, 0);
    int gameBuilds = 0;
    flow::LoadingManager* loading = nullptr;
    t.Engine().RegisterScene("Startup", [&](platform::World& w) {
        loading = &w.CreateObject("Loading").AddComponent<flow::LoadingManager>();
        // Kept, so it would still run after the load if it ever asked again.
        loading->Object().KeepAcrossLoads();
    });
    t.Engine().RegisterScene("Game", [&](platform::World&) { ++gameBuilds; });
    t.Engine().LoadScene(0);
    t.Frames(1);
    EXPECT_TRUE(loading->IsLoading());
    EXPECT_EQ(t.Store().ReadInt(keys::kVibration), 1);
    EXPECT_EQ(t.Store().ReadInt(keys::kTutoHand), 1);
    // Ten more frames let the kept component ask for another load, which would raise gameBuilds
    // above 1.
    t.Frames(10);
    EXPECT_EQ(t.Engine().ActiveSceneName(), "Game");
    EXPECT_EQ(gameBuilds, 1);
}

}  // namespace
