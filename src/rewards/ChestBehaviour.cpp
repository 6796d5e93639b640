#include "rewards/ChestBehaviour.h"

#include <cstddef>

#include "flow/LevelManager.h"
#include "platform/SceneObject.h"
#include "rewards/ChestManager.h"

namespace rewards {

void ChestBehaviour::InitChest(int32_t _idReward) {
    idReward_ = _idReward;
    // The room may be opened again in one scene life and turn a small chest into the large
    // one: the picture of its former kind must not stay up beside the new one.
    for (std::size_t kind = 0; kind < rewards.size(); ++kind) {
        if (rewards[kind]) {
            rewards[kind]->Object().SetActive(static_cast<int32_t>(kind) == _idReward);
        }
    }
}

void ChestBehaviour::UnlockChest() {
    if (!chest || !chest->levelManager || chest->levelManager->GetKeys() < 1) {
        return;
    }
    if (buttonChest) {
        buttonChest->interactable = false;
    }
    if (backgroundReward) {
        backgroundReward->Object().SetActive(true);
    }
    chest->UnlockChest(idReward_);
}

}  // namespace rewards
