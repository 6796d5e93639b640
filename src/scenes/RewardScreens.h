#pragma once

namespace platform {
class Button;
class SceneObject;
class World;
}  // namespace platform

namespace flow {
class GameManager;
class LevelManager;
}  // namespace flow

namespace rewards {
class ChestManager;
class DailyRewardManager;
}  // namespace rewards

namespace scenes {

// The two reward panels of the game scene. Every pointer is set and stays valid for the life of
// the scene.
struct RewardScreens {
    // On the panel "ChestRoom", inactive until the room opens. Still to wire: gameManager and
    // levelManager (ConnectRewardScreens does it).
    rewards::ChestManager* chestManager = nullptr;
    // The room's button "ChestNextLevel", inactive until every key is spent; bound to the
    // game's "LoadNextLevel" by ConnectRewardScreens.
    platform::Button* chestNextLevel = nullptr;
    // On the panel "DailyCalendar", inactive until opened. Its chest room is wired; still to
    // wire: gameManager, levelManager and buttonTitleScreen (ConnectRewardScreens and
    // AttachDailyRewardButton do it).
    rewards::DailyRewardManager* dailyRewardManager = nullptr;
};

// Adds both panels under the game scene's UI canvas, laid out for a portrait 1080 x 1920
// canvas, with full-screen backdrops that keep touches from what lies under them:
//  - "DailyCalendar": a card of seven day cells "DayCell0".."DayCell6" (cell 0 is today), a
//    take button "DailyOpenButton" bound to "OpenDayReward" and a close button
//    "DailyCloseButton" bound to "CloseDailyReward";
//  - "ChestRoom": nine chest buttons "Chest0".."Chest8" each bound to "UnlockChest", the key
//    display "ChestKeyZone" with "ChestKey0".."ChestKey2", and "ChestNextLevel".
// Later siblings draw on top, so call it after the title screen and the win panel (the room
// opens over the win panel, the calendar over the title screen) and before the head-up
// counters, the flying icons and the input blocker: the room keeps the top 300 units of the
// canvas clear for the counters the chest coins fly to, and its coins fly with the blocker up.
RewardScreens BuildRewardScreens(platform::World& world, platform::SceneObject& canvas);

// Wires the panels to the game's managers: their gameManager and levelManager references, the
// room's next-level button to LoadNextLevel, the game's chest room and the level's calendar.
void ConnectRewardScreens(const RewardScreens& screens, flow::GameManager& gameManager,
                          flow::LevelManager& levelManager);

// Makes `button` (on the title screen) the calendar's opener: binds it to "OpenDailyReward",
// gives its object the GrowingAnim that pulses it while a reward waits (switched off until
// the calendar finds one) and hands it to the calendar as buttonTitleScreen.
void AttachDailyRewardButton(const RewardScreens& screens, platform::Button& button);

}  // namespace scenes
