#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"

namespace flow {
class GameManager;
class LevelManager;
}  // namespace flow

namespace rewards {

class ChestManager;
class DayRewardBehaviour;

// The daily-reward calendar, on its panel (inactive until opened). One reward per calendar
// day along a streak; missing a day starts the streak again at Day 1. The streak lives only in
// the stored "FirstDateReward" (first day of the streak) and "LastDateReward" (day the last
// reward was taken, or the day before the streak began), both "YYYY-MM-DD" so they read back
// the same on any locale.
class DailyRewardManager : public platform::Component {
public:
    enum class TypeReward { Coin = 0, Chest = 1 };

    // Asked for the vibration setting.
    platform::Ref<flow::GameManager> gameManager;
    // Pays the rewards.
    platform::Ref<flow::LevelManager> levelManager;
    // Opened on closing the calendar while 3 keys are held.
    platform::Ref<ChestManager> chestManager;
    // The day cells in order: cell 0 is today's reward, cell i the reward i days later.
    std::vector<platform::Ref<DayRewardBehaviour>> dayRewards;
    // Takes today's reward; interactable only while a reward is waiting.
    platform::Ref<platform::Button> openButton;
    // The title screen's button that opens the calendar. Its GrowingAnim, if it has one, runs
    // only while a reward is waiting.
    platform::Ref<platform::Button> buttonTitleScreen;

    // Decides from the stored dates and today whether a reward is waiting and numbers the
    // cells. Once per scene life, from LevelManager::InitCurrentLevel. A first launch starts a
    // streak with Day 1 waiting. A stored date that does not parse leaves the dates, the
    // button and the cells as they are. A last date later than today (the clock was set
    // back) offers nothing and leaves the dates alone, so the streak carries on once the
    // clock is right again.
    void InitDailyReward();
    // Shows the calendar; bound to buttonTitleScreen.
    void OpenDailyReward();
    // Takes today's reward (cell 0): coins fly in packets of 10, keys fly as one icon and are
    // capped at 3 when it lands. Bound to openButton, whose interactable state is what stops
    // a second take the same day.
    void OpenDayReward();
    // Closes the calendar, opening the chest room first when 3 keys are held.
    void CloseDailyReward();

private:
    void ShowRewardWaiting(bool waiting);
    void SetTitleAnimation(bool on);
};

}  // namespace rewards
