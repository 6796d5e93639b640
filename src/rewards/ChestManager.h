#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace flow {
class GameManager;
class LevelManager;
}  // namespace flow

namespace rewards {

class ChestBehaviour;

// The chest room, on its panel (inactive until the room opens). Nine chests, one of which
// holds the large reward; each opened chest spends one of the held keys. Once no key is left,
// the key display hides and the next-level button shows. Nothing here closes the room: its
// next-level button reloads the scene, which brings a fresh, closed room.
class ChestManager : public platform::Component {
public:
    static constexpr int kChestCount = 9;
    static constexpr int kKeyPictures = 3;
    // Coins paid by each reward kind: 0 small, 1 large.
    static constexpr int32_t kSmallRewardCoins = 25;
    static constexpr int32_t kLargeRewardCoins = 50;

    // Asked for the vibration setting.
    platform::Ref<flow::GameManager> gameManager;
    // Key count and payments; the chests reach it through their room.
    platform::Ref<flow::LevelManager> levelManager;
    // The room's key display, hidden once no key is left.
    platform::Ref<platform::Image> keyZone;
    // Inactive until no key is left; expected to be bound to the game's LoadNextLevel.
    platform::Ref<platform::Button> buttoNextLevel;
    std::array<platform::Ref<ChestBehaviour>, kChestCount> chests;
    // The room's key pictures 0 to 2; a spent key shows noneKey.
    std::array<platform::Ref<platform::Image>, kKeyPictures> keys;
    // The sprite of a spent key.
    std::string noneKey;

    // Opens the room: marks one more chest, drawn at random, as the large one, gives every
    // chest its kind and shows the key display and the panel. The callers open it only while
    // 3 keys are held. Each opening within one scene life keeps the earlier marks; once all
    // nine are marked, the next opening starts the marks over with a single large chest.
    void OpenAndInitChests();
    // Pays an opened chest of kind `idReward`: one key is taken at once, and 25 coins (kind 0)
    // or 50 (kind 1) fly to the counter, credited as they land; any other kind pays no coins.
    // Called by the chest, only while a key is held.
    void UnlockChest(int32_t idReward);

    // The reward kind of each chest as the last opening left it: 1 large, 0 small.
    const std::array<int32_t, kChestCount>& IdChests() const { return idChests_; }

private:
    void DisplayKeys();

    std::array<int32_t, kChestCount> idChests_{};
};

}  // namespace rewards
