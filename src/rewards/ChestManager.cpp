#include "rewards/ChestManager.h"

#include <algorithm>
#include <cstddef>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "rewards/ChestBehaviour.h"

namespace rewards {

namespace {

constexpr int32_t kSmall = 0;
constexpr int32_t kLarge = 1;

}  // namespace

void ChestManager::OpenAndInitChests() {
    // Every chest already large (the room opened nine times in one scene life): searching for a
    // small one would never end, so the marks start over and this room again has exactly one.
    if (std::find(idChests_.begin(), idChests_.end(), kSmall) == idChests_.end()) {
        idChests_.fill(kSmall);
    }
    auto i = static_cast<std::size_t>(GetEngine().GetRandom().Range(0, kChestCount));
    while (idChests_[i] != kSmall) {
        i = (i + 1) % idChests_.size();
    }
    idChests_[i] = kLarge;
    for (std::size_t j = 0; j < chests.size(); ++j) {
        if (chests[j]) {
            chests[j]->InitChest(idChests_[j]);
        }
    }
    DisplayKeys();
    Object().SetActive(true);
}

void ChestManager::UnlockChest(int32_t idReward) {
    if (!levelManager) {
        return;
    }
    if (gameManager) {
        gameManager->PulseIfVibration(platform::HapticPulse::Short);
    }
    levelManager->UpdateKeys(-1, false);
    if (idReward == kSmall) {
        levelManager->UpdateCoins(kSmallRewardCoins, true);
    } else if (idReward == kLarge) {
        levelManager->UpdateCoins(kLargeRewardCoins, true);
    }
    DisplayKeys();
}

void ChestManager::DisplayKeys() {
    if (!levelManager) {
        return;
    }
    const int32_t held = levelManager->GetKeys();
    if (held <= 0) {
        if (buttoNextLevel) {
            buttoNextLevel->Object().SetActive(true);
        }
        if (keyZone) {
            keyZone->Object().SetActive(false);
        }
        return;
    }
    // Keys are spent from the left: with one key held, pictures 0 and 1 show spent ones.
    const int32_t spent = std::max(kKeyPictures - held, 0);
    for (int32_t k = 0; k < spent; ++k) {
        if (const platform::Ref<platform::Image>& picture = keys[static_cast<std::size_t>(k)]) {
            picture->sprite = noneKey;
        }
    }
}

}  // namespace rewards
