#include "scenes/GameScene.h"

#include <functional>
#include <limits>
#include <string>

#include "car/CarBehaviour.h"
#include "feedback/CameraBehaviour.h"
#include "flow/AudioManager.h"
#include "flow/BoosterBehaviour.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/SaveDDOL.h"
#include "platform/Quat.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "scenes/FeedbackEffects.h"
#include "scenes/FlyingRewardTemplates.h"
#include "scenes/Hud.h"
#include "scenes/ProgressNoticeBar.h"
#include "scenes/RewardScreens.h"
#include "scenes/RideArea.h"
#include "scenes/RideHud.h"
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

// The hand-over puts the burger on the car, the car drives on the road the level manager
// builds, and touches steer and boost it.
void WireRide(const RideArea& ride, const StackingArea& area, const WinPanel& win,
              flow::GameManager& game, flow::LevelManager& level) {
    car::CarBehaviour& car = *ride.car;
    car.textMultiplerTotal = win.multiplierText;
    car.gameManager = &game;
    car.levelManager = &level;
    car.inputManager = area.inputManager;
    car.stackManager = area.stackManager;

    flow::RoadBuilder& road = level.road;
    road.roadPartTemplate = ride.roadTemplates.roadPart;
    road.objectTriggerTemplate = ride.roadTemplates.objectTrigger;
    road.keyObjectTemplate = ride.roadTemplates.keyObject;
    road.badObjects = ride.roadTemplates.badObjects;
    road.lastRoadPart = ride.lastRoadPart->Handle();
    road.finishRoad = ride.finish.root->Handle();
    level.car = &car;

    stacking::StackManager& stack = *area.stackManager;
    stack.car = &car;
    stack.textAddIngredientsTemplate = PickUpTextTemplate();
    stack.newObjectTemplate = PickUpParticlesTemplate();
    // The camera stays where the stacking left it, over the burger's top, and the glide into
    // the ride station (already placed for this burger) is its one move: no sinking first,
    // which for a tall burger took seconds and left the burger under the counters. The ride
    // starts half a second after the bread top closes the burger.
    stack.heightCamFinishStack = std::numeric_limits<float>::max();
    stack.waitPickUp = 0.5f;
    area.inputManager->car = &car;
    area.camera->particleEmoji = BuildWinEffect(area.camera->Object()).Handle();
}

}  // namespace

// The daylight over the whole level, so the lamps the scene lights here and there add to it
// rather than stand in for it.
void AddSun(platform::World& world) {
    platform::SceneObject& sun = world.CreateObject("Sun");
    sun.GetTransform().SetRotation(platform::Quat::LookRotation({0.3f, -0.85f, 0.43f}));
    auto& light = sun.AddComponent<platform::Light>();
    light.kind = platform::Light::Kind::Directional;
    light.color = {0.8f, 0.8f, 0.78f, 1.0f};
}

void BuildGameScene(platform::World& world) {
    // First, so that the stacking managers are created before the game manager, whose
    // creation may start play at once.
    const StackingArea area = BuildStackingArea(world);
    AddSun(world);

    platform::SceneObject& canvas = world.CreateObject("GameCanvas");
    canvas.AddComponent<platform::Canvas>();
    // Later siblings draw on top: the ride's gauge and hints under everything, the panels in
    // the order they open over one another, then the counters the rewards fly to, the flying
    // icons and the blocker.
    const RideHud rideHud = BuildRideHud(world, canvas);
    const TitleScreen title = BuildTitleScreen(world, canvas);
    const WinPanel win = BuildWinPanel(world, canvas);
    const RewardScreens rewards = BuildRewardScreens(world, canvas);
    const Hud hud = BuildHud(world, canvas);
    BuildProgressNoticeBar(world, canvas);
    const RideArea ride = BuildRideArea(world, area, rideHud);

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
    WireRide(ride, area, win, game, level);
}

}  // namespace scenes
