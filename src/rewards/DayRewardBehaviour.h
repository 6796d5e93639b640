#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "rewards/DailyRewardManager.h"

namespace rewards {

// One day cell of the daily-reward calendar. The streak runs in a cycle of three: a coin
// reward, a larger coin reward and keys (days 1, 2, 3 give 100 coins, 150 coins, 3 keys;
// each turn of the cycle adds 50 coins or one key).
class DayRewardBehaviour : public platform::Component {
public:
    platform::Ref<platform::TextLabel> dayText;
    // The pictures of the three kinds; the one shown says how the reward pays.
    platform::Ref<platform::Image> coin;
    platform::Ref<platform::Image> coinV2;
    platform::Ref<platform::Image> chest;
    platform::Ref<platform::TextLabel> countText;

    // Makes the cell stand for streak day `_day` (1 and up): "Day N", its kind's picture and
    // "xAMOUNT".
    void InitSprites(int32_t _day);
    // Coins, or keys for the chest kind.
    int32_t GetCount() const { return count_; }
    int32_t GetDay() const { return day_; }
    // Coin while either coin picture shows, Chest otherwise.
    DailyRewardManager::TypeReward GetTypeReward() const;

private:
    int32_t count_ = 0;
    int32_t day_ = 0;
};

}  // namespace rewards
