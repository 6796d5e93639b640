#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Haptics.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "platform/ui/Image.h"

namespace feedback {
class CameraBehaviour;
}
namespace rewards {
class ChestManager;
}

namespace flow {

class LevelManager;
class SaveDDOL;

// Runs the game scene: on creation it fills the head-up display and shows the title screen,
// or starts play at once when the scene was reloaded during this launch (the SaveDDOL marker
// survived); it ends play at the win and reloads the scene for the next level. Every level is
// this scene loaded again; what differs is only what the store holds.
//
// It also holds the vibration setting, the gate every haptic pulse of the game passes.
class GameManager : public platform::Component {
public:
    platform::Ref<LevelManager> levelManager;
    // For the win celebration.
    platform::Ref<feedback::CameraBehaviour> cam;
    // Opened from BackToMenu when the win panel shows and 3 keys are held.
    platform::Ref<rewards::ChestManager> chestManager;
    // Builds the marker; its root carries a SaveDDOL.
    platform::Template templateSave;
    // Panel roots and pictures; showing means activating the object.
    platform::Ref<platform::Image> canvasTitleScreen;
    platform::Ref<platform::Image> imageWin;
    platform::Ref<platform::Image> imageVibrationOn;
    platform::Ref<platform::Image> imageVibrationOff;
    // The title screen's key indicator, hidden at the win.
    platform::Ref<platform::Image> keysTitleScreen;
    // The sprite a held key shows in the win panel's slots.
    std::string backgroundKeyWon;
    std::array<platform::Ref<platform::Image>, 3> keys;

    // True from StartGame until SetWin. The car and the input router read it every frame
    // and do nothing while it is false.
    bool inGame = false;

    // Starts play: the level's stacking sweep, then the title screen hides. Bound to the title
    // screen's start button; called at creation when the marker exists. Does nothing while
    // play is already on.
    void StartGame();
    // Ends play as won, once per scene life (later calls, and calls outside play, do
    // nothing): advances the level, pays `wonCoins` by flying coins, celebrates and shows
    // the win panel with a lit key slot per key held.
    void SetWin(int32_t wonCoins);
    // Both reload the scene; the level was already advanced by the win. Only the first reload
    // request of a scene life counts.
    void RestartLevel() { LoadScene(); }
    void LoadNextLevel() { LoadScene(); }
    // Back to the title screen: drops the marker, then opens the chest room instead when the
    // win panel is showing and 3 keys are held, else reloads.
    void BackToMenu();

    // The vibration setting: on while the stored "Vibration" is not 0.
    bool GetVibration() const;
    // Toggles the setting; switching it on gives one short pulse as confirmation.
    void SetVibration();
    // The gate: `pulse` is given only while vibration is on.
    void PulseIfVibration(platform::HapticPulse pulse);

    bool IsLoadScene() const { return isLoadScene_; }

protected:
    void OnCreate() override;

private:
    void LoadScene();
    void InitSpriteVibration();

    // The marker found on creation, if any.
    platform::Ref<SaveDDOL> saveDDOL_;
    bool isLoadScene_ = false;
};

}  // namespace flow
