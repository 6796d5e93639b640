/*
 * Ties each scene name to its builder function; swapping the two calls would change which scene
 * loads first.
 */
#include "app/GameScenes.h"

#include "flow/MenuManager.h"
#include "scenes/GameScene.h"
#include "scenes/StartupScene.h"

namespace app {

void RegisterGameScenes(platform::Engine& engine) {
    engine.RegisterScene("Startup", scenes::BuildStartupScene);
    engine.RegisterScene(flow::MenuManager::kGameSceneName, scenes::BuildGameScene);
}

}  // namespace app
