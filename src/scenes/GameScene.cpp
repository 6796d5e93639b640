#include "scenes/GameScene.h"

#include <functional>
#include <string>

#include "feedback/CameraBehaviour.h"
#include "flow/AudioManager.h"
#include "flow/BoosterBehaviour.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/SaveDDOL.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "scenes/FlyingRewardTemplates.h"
#include "scenes/Hud.h"
#include "scenes/RewardScreens.h"
#include "scenes/StackingArea.h"
#include "scenes/TitleScreen.h"
#include "scenes/WinPanel.h"
#include "stacking/InputManager.h"
#include "stacking/StackManager.h"

namespace scenes {

namespace {

// Binds `button` to `operation` of a manager of this scene; the manager is looked up through
// a reference, so a click can never reach one that is gone.
template <class T>
void BindTo(platform::Button& button, const char* name, T& manager, void (T::*operation)()) {
    const platform::Ref<T> target = &manager;
    button.Bind(name, [target, operation] {
        if (target) {
            (target.Get()->*operation)();
        }
    });
}

platform::Template SaveMarkerTemplate() {
    return {"SaveDDOL", [](platform::SceneObject& root) { root.AddComponent<flow::SaveDDOL>(); }};
}

void WireLevelManager(flow::LevelManager& level, const TitleScreen& title, const Hud& hud) {
    level.boosterIngredients = title.ingredients;
    level.boosterPower = title.power;
    level.boosterScore = title.score;
    level.coinExplosionUITemplate = FlyingCoinTemplate();
    level.parentCoinExplosion = hud.flyingRewards->Handle();
    level.destinationCoinExplosion = hud.coinIcon->Handle();
    level.keyExplosionUITemplate = FlyingKeyTemplate();
    level.parentKeyExplosion = hud.flyingRewards->Handle();
    level.destinationKeyExplosion = hud.keyCounter->Object().Handle();
    level.imgblockInput = hud.inputBlocker;
    level.keyWon = kKeySprite;
    for (std::size_t i = 0; i < hud.keyIcons.size(); ++i) {
        level.keysCanvas[i] = hud.keyIcons[i];
    }
    level.textLevel = hud.levelText;
    level.textWonCoins = hud.wonCoinsText;
    level.textCoins = {hud.coinsText};

    BindTo(*title.ingredientsButton, "UpIngredients", level, &flow::LevelManager::UpIngredients);
    BindTo(*title.powerButton, "UpPower", level, &flow::LevelManager::UpPower);
    BindTo(*title.scoreButton, "UpScore", level, &flow::LevelManager::UpScore);
}

void WireGameManager(flow::GameManager& game, const TitleScreen& title, const WinPanel& win,
                     const Hud& hud) {
    game.templateSave = SaveMarkerTemplate();
    game.canvasTitleScreen = title.root;
    game.imageWin = win.root;
    game.imageVibrationOn = title.vibrationOn;
    game.imageVibrationOff = title.vibrationOff;
    game.keysTitleScreen = hud.keyCounter;
    game.backgroundKeyWon = kKeySprite;
    for (std::size_t i = 0; i < win.keySlots.size(); ++i) {
        game.keys[i] = win.keySlots[i];
    }

    BindTo(*title.startButton, "StartGame", game, &flow::GameManager::StartGame);
    BindTo(*title.vibrationButton, "SetVibration", game, &flow::GameManager::SetVibration);
    BindTo(*win.nextLevel, "LoadNextLevel", game, &flow::GameManager::LoadNextLevel);
    BindTo(*win.restart, "RestartLevel", game, &flow::GameManager::RestartLevel);
    BindTo(*win.backToMenu, "BackToMenu", game, &flow::GameManager::BackToMenu);
}

// The sound switch outlives this scene, so its button asks for whichever switch exists at the
// moment of the click, and the switch is handed this scene's picture.
void WireSoundSwitch(platform::World& world, const TitleScreen& title) {
    if (flow::AudioManager* sound = world.FindInstance<flow::AudioManager>()) {
        sound->muteImage = title.soundIcon;
    }
    title.soundButton->Bind("ChangeMuteState", [&world] {
        if (flow::AudioManager* sound = world.FindInstance<flow::AudioManager>()) {
            sound->ChangeMuteState();
        }
    });
}

}  // namespace

void BuildGameScene(platform::World& world) {
    // First, so that the stacking managers are created before the game manager, whose
    // creation may start play at once.
    const StackingArea area = BuildStackingArea(world);

    platform::SceneObject& canvas = world.CreateObject("GameCanvas");
    canvas.AddComponent<platform::Canvas>();
    // Later siblings draw on top: the panels in the order they open over one another, then
    // the counters the rewards fly to, the flying icons and the blocker.
    const TitleScreen title = BuildTitleScreen(world, canvas);
    const WinPanel win = BuildWinPanel(world, canvas);
    const RewardScreens rewards = BuildRewardScreens(world, canvas);
    const Hud hud = BuildHud(world, canvas);

    platform::SceneObject& managers = world.CreateObject("GameManagers");
    auto& level = managers.AddComponent<flow::LevelManager>();
    auto& game = managers.AddComponent<flow::GameManager>();
    level.gameManager = &game;
    level.stackManager = area.stackManager;
    game.levelManager = &level;
    game.cam = area.camera;
    WireLevelManager(level, title, hud);
    WireGameManager(game, title, win, hud);
    ConnectRewardScreens(rewards, game, level);
    AttachDailyRewardButton(rewards, *title.dailyRewardButton);
    WireSoundSwitch(world, title);

    area.stackManager->gameManager = &game;
    area.stackManager->levelManager = &level;
    area.inputManager->gameManager = &game;
}

}  // namespace scenes
