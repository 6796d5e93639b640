/*
 * Turns each button click into one engine call, keeping no state.
 */
#include "flow/MenuManager.h"

#include "platform/Engine.h"

namespace flow {

void MenuManager::TaskOnClickStart() {
    GetEngine().LoadScene(kGameSceneName);
}

void MenuManager::TaskOnClickQuit() {
    GetEngine().Quit();
}

}  // namespace flow
