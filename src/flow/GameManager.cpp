#include "flow/GameManager.h"

#include "feedback/CameraBehaviour.h"
#include "flow/AudioManager.h"
#include "flow/LevelManager.h"
#include "flow/ProgressKeys.h"
#include "flow/SaveDDOL.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "rewards/ChestManager.h"

namespace flow {

namespace {

constexpr int kTargetFrameRate = 60;

void Show(const platform::Ref<platform::Image>& image, bool show) {
    if (image) {
        image->Object().SetActive(show);
    }
}

}  // namespace

void GameManager::OnCreate() {
    platform::World& world = GetEngine().GetWorld();
    // The sound switch outlives the scene; none exists when the game scene runs on its own.
    if (AudioManager* audio = world.FindInstance<AudioManager>()) {
        audio->UpdateMuteState();
    }
    InitSpriteVibration();
    if (levelManager) {
        levelManager->InitCurrentLevel();
    }
    Show(canvasTitleScreen, true);
    GetEngine().SetTargetFrameRate(kTargetFrameRate);
    saveDDOL_ = world.FindInstance<SaveDDOL>();
    if (saveDDOL_) {
        StartGame();
    } else if (templateSave) {
        world.Instantiate(templateSave);
    }
}

void GameManager::StartGame() {
    // A start while play is on would deal the level's slices a second time.
    if (inGame) {
        return;
    }
    if (levelManager) {
        levelManager->StartCurrentLevel();
    }
    Show(canvasTitleScreen, false);
    inGame = true;
}

void GameManager::SetWin(int32_t wonCoins) {
    if (!inGame) {
        return;
    }
    Show(keysTitleScreen, false);
    PulseIfVibration(platform::HapticPulse::Short);
    const int32_t held = levelManager ? levelManager->GetKeys() : 0;
    for (int32_t i = 0; i < static_cast<int32_t>(keys.size()); ++i) {
        if (i < held && keys[static_cast<std::size_t>(i)]) {
            keys[static_cast<std::size_t>(i)]->sprite = backgroundKeyWon;
        }
    }
    inGame = false;
    if (levelManager) {
        levelManager->UpCurrentLevel();
        levelManager->UpdateCoins(wonCoins, true);
    }
    if (cam) {
        cam->DisplayParticleEmoji();
    }
    Show(imageWin, true);
}

void GameManager::BackToMenu() {
    platform::World& world = GetEngine().GetWorld();
    SaveDDOL* marker = saveDDOL_ ? saveDDOL_.Get() : world.FindInstance<SaveDDOL>();
    // Removed at once rather than at the end of the frame: the reload must not find it,
    // whenever in the frame this runs.
    if (marker) {
        world.DestroyNow(marker->Object());
    }
    saveDDOL_ = nullptr;
    const bool winShowing = imageWin && imageWin->Object().ActiveInHierarchy();
    if (winShowing && levelManager && levelManager->GetKeys() >= LevelManager::kMaxKeys &&
        chestManager) {
        // The chest room opens over the win panel; its own next-level button reloads.
        chestManager->OpenAndInitChests();
        return;
    }
    LoadScene();
}

bool GameManager::GetVibration() const {
    return GetEngine().GetStore().ReadInt(keys::kVibration) != 0;
}

void GameManager::SetVibration() {
    platform::PreferenceStore& store = GetEngine().GetStore();
    if (GetVibration()) {
        Show(imageVibrationOn, false);
        Show(imageVibrationOff, true);
        store.WriteInt(keys::kVibration, 0);
        return;
    }
    Show(imageVibrationOn, true);
    Show(imageVibrationOff, false);
    // The confirmation that vibration works again; it cannot pass the gate it reopens.
    GetEngine().GetHaptics().Pulse(platform::HapticPulse::Short);
    store.WriteInt(keys::kVibration, 1);
}

void GameManager::PulseIfVibration(platform::HapticPulse pulse) {
    if (GetVibration()) {
        GetEngine().GetHaptics().Pulse(pulse);
    }
}

void GameManager::LoadScene() {
    if (isLoadScene_) {
        return;
    }
    isLoadScene_ = true;
    GetEngine().LoadScene(GetEngine().ActiveSceneIndex());
}

void GameManager::InitSpriteVibration() {
    const bool on = GetVibration();
    Show(imageVibrationOn, on);
    Show(imageVibrationOff, !on);
}

}  // namespace flow
