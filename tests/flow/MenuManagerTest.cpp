/*
 * Calls the menu's two button handlers directly and checks the scene change and the quit request
 * that follow.
 */
#include <gtest/gtest.h>

#include "flow/MenuManager.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "support/TestEngine.h"

namespace {

TEST(MenuManager, PlayLoadsTheGameSceneByNameAndQuitClosesTheApp) {
    testing_support::TestEngine t;
    flow::MenuManager* menu = nullptr;
    t.Engine().RegisterScene("Menu", [&](platform::World& w) {
        menu = &w.CreateObject("Menu").AddComponent<flow::MenuManager>();
    });
    t.Engine().RegisterScene("Game", [](platform::World&) {});
    t.Engine().LoadScene(0);
    t.Frames(1);
    menu->TaskOnClickStart();
    t.Frames(1);
    EXPECT_EQ(t.Engine().ActiveSceneName(), "Game");
    EXPECT_FALSE(t.Engine().QuitRequested());

    // The menu scene is built again so that menu points at a live component, since loading Game
    // replaced the first one's scene.
    t.Engine().LoadScene(0);
    t.Frames(1);
    menu->TaskOnClickQuit();
    EXPECT_TRUE(t.Engine().QuitRequested());
}

}  // namespace
