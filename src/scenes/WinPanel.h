#pragma once

#include <array>

namespace platform {
class Button;
class Image;
class SceneObject;
class TextLabel;
class World;
}  // namespace platform

namespace scenes {

// The win panel's parts that the game manager shows, fills and binds. Every pointer is set and
// stays valid for the life of the scene; no button is bound yet.
struct WinPanel {
    // "WinPanel", a shaded backdrop over the whole screen that keeps touches from what lies
    // under it; inactive until the win.
    platform::Image* root = nullptr;
    // "WinKeySlot0".."WinKeySlot2", showing the empty slot until the win lights them.
    std::array<platform::Image*, 3> keySlots{};
    // "MultiplierText" under the key slots, empty until the finish writes the result there.
    platform::TextLabel* multiplierText = nullptr;
    // "NextLevelButton" (the big one), "RestartButton" and "MenuButton" under it.
    platform::Button* nextLevel = nullptr;
    platform::Button* restart = nullptr;
    platform::Button* backToMenu = nullptr;
};

// Adds the win panel under the game's canvas: a card in the middle of the screen with the
// title, the three key slots and the three buttons. Call it after the title screen.
WinPanel BuildWinPanel(platform::World& world, platform::SceneObject& canvas);

}  // namespace scenes
