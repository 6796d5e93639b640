#pragma once

namespace platform {
class Button;
class Image;
class SceneObject;
class World;
}  // namespace platform

namespace flow {
class BoosterBehaviour;
}

namespace scenes {

// The title screen's parts that the game scene binds and wires. Every pointer is set and
// stays valid for the life of the scene; no button is bound yet.
struct TitleScreen {
    // "TitleScreen", a see-through root covering the canvas; shown on creation.
    platform::Image* root = nullptr;
    // "StartButton", the big button in the middle.
    platform::Button* startButton = nullptr;
    // The three upgrade buttons in a row near the bottom, left to right: "IngredientsButton"
    // (its face counts slices), "PowerButton" and "ScoreButton", each with its booster face.
    platform::Button* ingredientsButton = nullptr;
    platform::Button* powerButton = nullptr;
    platform::Button* scoreButton = nullptr;
    flow::BoosterBehaviour* ingredients = nullptr;
    flow::BoosterBehaviour* power = nullptr;
    flow::BoosterBehaviour* score = nullptr;
    // "DailyRewardButton" on the left edge; opens the calendar.
    platform::Button* dailyRewardButton = nullptr;
    // "VibrationButton" on the right edge, with its two pictures "VibrationOn" and
    // "VibrationOff" (one of them shows).
    platform::Button* vibrationButton = nullptr;
    platform::Image* vibrationOn = nullptr;
    platform::Image* vibrationOff = nullptr;
    // "SoundButton" under it, and its picture "SoundIcon".
    platform::Button* soundButton = nullptr;
    platform::Image* soundIcon = nullptr;
};

// Adds the title screen under the game's canvas, for a portrait 1080 x 1920 canvas: the
// game's name at the top, the start button in the middle, the daily-reward button on the left
// and the vibration and sound switches on the right, the three upgrade buttons along the
// bottom. The head-up counters stay visible above it.
TitleScreen BuildTitleScreen(platform::World& world, platform::SceneObject& canvas);

// Sprite names of the title screen's switches.
inline constexpr const char* kSoundOnSprite = "speaker";
inline constexpr const char* kSoundOffSprite = "speaker_off";

}  // namespace scenes
