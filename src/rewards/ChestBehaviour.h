#pragma once

#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace rewards {

class ChestManager;

// One chest of the chest room, on its button. A tap spends a key and opens the chest once;
// the room pays what it holds.
class ChestBehaviour : public platform::Component {
public:
    // The room this chest belongs to; it pays the reward and holds the key count.
    platform::Ref<ChestManager> chest;
    // One picture per reward kind (0 small, 1 large). They are expected to sit under
    // backgroundReward, so the chest's own shows only once it has been opened.
    std::array<platform::Ref<platform::Image>, 2> rewards;
    // The opened-chest picture, inactive until the chest is opened.
    platform::Ref<platform::Image> backgroundReward;
    // The chest's button, bound to UnlockChest.
    platform::Ref<platform::Button> buttonChest;

    // Gives the chest its reward kind (0 small, 1 large) and shows that kind's picture, hiding
    // the other. A kind with no picture shows none.
    void InitChest(int32_t _idReward);
    // Opens the chest if a key is held: the button stops reacting, the opened picture shows
    // and the room pays the reward. With no key, nothing happens.
    void UnlockChest();

    int32_t IdReward() const { return idReward_; }

private:
    int32_t idReward_ = 0;
};

}  // namespace rewards
