#include "rewards/DailyRewardManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "feedback/GrowingAnim.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/ProgressKeys.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/LocalDate.h"
#include "platform/PreferenceStore.h"
#include "platform/SaturatingMath.h"
#include "platform/SceneObject.h"
#include "rewards/ChestManager.h"
#include "rewards/DayRewardBehaviour.h"

namespace rewards {

void DailyRewardManager::InitDailyReward() {
    platform::PreferenceStore& store = GetEngine().GetStore();
    const platform::Date today = GetEngine().GetClock().Today();
    if (!platform::IsValid(today)) {
        // Nothing written: a date no calendar holds would read back as damage at the next launch.
        std::fprintf(stderr,
                     "daily reward: the device's date (year %d) is not one the calendar can "
                     "hold; set the clock right to take daily rewards\n",
                     today.year);
        ShowRewardWaiting(false);
        return;
    }
    const platform::Date yesterday = platform::AddDays(today, -1);
    // A first launch: a streak that begins today, with its first reward waiting.
    if (store.ReadText(flow::keys::kFirstDateReward).empty()) {
        store.WriteText(flow::keys::kFirstDateReward, platform::DateToText(today));
    }
    if (store.ReadText(flow::keys::kLastDateReward).empty()) {
        store.WriteText(flow::keys::kLastDateReward, platform::DateToText(yesterday));
    }
    platform::Date first;
    platform::Date last;
    if (!platform::ParseDate(store.ReadText(flow::keys::kFirstDateReward), first) ||
        !platform::ParseDate(store.ReadText(flow::keys::kLastDateReward), last)) {
        // Left alone, dates that do not read would take the daily reward away for good.
        std::fprintf(stderr,
                     "daily reward: the stored dates \"%s\" and \"%s\" do not read as dates; "
                     "the streak starts again from today\n",
                     store.ReadText(flow::keys::kFirstDateReward).c_str(),
                     store.ReadText(flow::keys::kLastDateReward).c_str());
        first = today;
        last = yesterday;
        store.WriteText(flow::keys::kFirstDateReward, platform::DateToText(first));
        store.WriteText(flow::keys::kLastDateReward, platform::DateToText(last));
    }
    const int sinceLast = platform::DaysBetween(last, today);
    if (sinceLast == 0) {
        ShowRewardWaiting(false);
    } else if (sinceLast == 1) {
        ShowRewardWaiting(true);
    } else if (sinceLast > 1) {
        store.WriteText(flow::keys::kFirstDateReward, platform::DateToText(today));
        store.WriteText(flow::keys::kLastDateReward, platform::DateToText(yesterday));
        // The streak is broken: what waits today is Day 1 of the new one, not the next day of
        // the old.
        first = today;
        ShowRewardWaiting(true);
    } else {
        // The last reward was taken "later" than today: the clock was set back. Offering one
        // now would pay a day twice once the clock is right again, and rewriting the dates
        // would break the streak; so nothing waits and the dates stay.
        ShowRewardWaiting(false);
    }
    // With the clock set back before the streak began there is no past day to show; the
    // calendar starts at Day 1 rather than at "Day 0".
    const int sinceFirst = std::max(platform::DaysBetween(first, today), 0);
    for (std::size_t i = 0; i < dayRewards.size(); ++i) {
        if (dayRewards[i]) {
            dayRewards[i]->InitSprites(
                platform::ClampToInt32(int64_t{sinceFirst} + 1 + static_cast<int64_t>(i)));
        }
    }
}

void DailyRewardManager::OpenDailyReward() {
    Object().SetActive(true);
}

void DailyRewardManager::OpenDayReward() {
    if (gameManager) {
        gameManager->PulseIfVibration(platform::HapticPulse::Short);
    }
    SetTitleAnimation(false);
    GetEngine().GetStore().WriteText(flow::keys::kLastDateReward,
                                     platform::DateToText(GetEngine().GetClock().Today()));
    if (openButton) {
        openButton->interactable = false;
    }
    if (dayRewards.empty() || !dayRewards.front() || !levelManager) {
        return;
    }
    const DayRewardBehaviour& today = *dayRewards.front();
    if (today.GetTypeReward() == TypeReward::Chest) {
        levelManager->UpdateKeys(today.GetCount(), true);
    } else {
        levelManager->UpdateCoins(today.GetCount(), true);
    }
}

void DailyRewardManager::CloseDailyReward() {
    // The keys shown, not those stored: a chest day's key still on its way has not opened the
    // room yet (it is stored, so the next closing or win opens it).
    if (chestManager && levelManager &&
        levelManager->GetKeysShown() >= flow::LevelManager::kMaxKeys) {
        chestManager->OpenAndInitChests();
    }
    Object().SetActive(false);
}

void DailyRewardManager::ShowRewardWaiting(bool waiting) {
    if (openButton) {
        openButton->interactable = waiting;
    }
    SetTitleAnimation(waiting);
}

void DailyRewardManager::SetTitleAnimation(bool on) {
    if (!buttonTitleScreen) {
        return;
    }
    if (auto* pulse = buttonTitleScreen->Object().GetComponent<feedback::GrowingAnim>()) {
        pulse->SetEnabled(on);
    }
}

}  // namespace rewards
