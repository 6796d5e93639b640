#include "rewards/DayRewardBehaviour.h"

#include "platform/NumberText.h"
#include "platform/SaturatingMath.h"
#include "platform/SceneObject.h"

namespace rewards {

namespace {

// Each turn of the three-day cycle raises the coin rewards by this much and the keys by one.
constexpr int32_t kCoinStepPerCycle = 50;
constexpr int32_t kCoinBase = 100;
constexpr int32_t kLargerCoinBase = 150;
constexpr int32_t kKeyBase = 3;

void Show(const platform::Ref<platform::Image>& picture, bool show) {
    if (picture) {
        picture->Object().SetActive(show);
    }
}

bool Showing(const platform::Ref<platform::Image>& picture) {
    return picture && picture->Object().ActiveSelf();
}

}  // namespace

void DayRewardBehaviour::InitSprites(int32_t _day) {
    day_ = _day;
    if (dayText) {
        dayText->text = "Day " + platform::IntToText(_day);
    }
    // One of d - 1, d - 2 and d - 3 is always a multiple of 3, so the last branch is the keys.
    // Wide enough that no day number can overflow the arithmetic.
    const int64_t d = _day;
    if ((d - 1) % 3 == 0) {
        Show(coin, true);
        Show(coinV2, false);
        Show(chest, false);
        count_ = platform::ClampToInt32((d - 1) / 3 * kCoinStepPerCycle + kCoinBase);
    } else if ((d - 2) % 3 == 0) {
        Show(coin, false);
        Show(coinV2, true);
        Show(chest, false);
        count_ = platform::ClampToInt32((d - 2) / 3 * kCoinStepPerCycle + kLargerCoinBase);
    } else {
        Show(coin, false);
        Show(coinV2, false);
        Show(chest, true);
        count_ = platform::ClampToInt32((d - 3) / 3 + kKeyBase);
    }
    if (countText) {
        countText->text = "x" + platform::IntToText(count_);
    }
}

DailyRewardManager::TypeReward DayRewardBehaviour::GetTypeReward() const {
    return Showing(coin) || Showing(coinV2) ? DailyRewardManager::TypeReward::Coin
                                            : DailyRewardManager::TypeReward::Chest;
}

}  // namespace rewards
