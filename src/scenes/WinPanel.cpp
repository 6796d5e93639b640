/*
 * Builds the win panel once, as a hidden tree of UI objects, and hands back pointers to the parts
 * that are filled or bound later. It works from the outside in: a backdrop over the canvas, a card
 * on it, then the title, key slots, result text and buttons as children of the card, so they
 * travel with it as it rises. The root is switched off at the end.
 */
#include "scenes/WinPanel.h"

#include <string>

#include "feedback/MoveTo1Pos.h"
#include "platform/SceneObject.h"
#include "platform/SoundEmitter.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "scenes/Hud.h"
#include "scenes/UiPieces.h"

namespace scenes {

namespace {

using namespace ui_colors;

constexpr float kSlotSpacing = 170.0f;
constexpr platform::Vec2 kSmallButton{200.0f, 160.0f};
// Canvas units below its place the card starts from, and the seconds it takes to arrive.
constexpr float kCardRise = 1400.0f;
constexpr float kCardRiseSeconds = 0.35f;

}  // namespace

WinPanel BuildWinPanel(platform::World& world, platform::SceneObject& canvas) {
    WinPanel win;
    win.root = &AddBackdrop(world, "WinPanel", canvas, "", kShade);
    win.root->blocksTouches = true;
    platform::SceneObject& root = win.root->Object();

    platform::SceneObject& card = AddImage(world, "WinCard", root, {0.5f, 0.5f}, {0.0f, 60.0f},
                                           {880.0f, 1040.0f}, "panel", kCream)
                                      .Object();
    // The card rises into place as the panel shows.
    card.GetTransform().SetLocalPosition({0.0f, kCardRise, 0.0f});
    // 1400 units in 0.35 seconds makes a speed of 4000 units a second; a longer rise keeps the
    // same duration.
    card.AddComponent<feedback::MoveTo1Pos>().speed = kCardRise / kCardRiseSeconds;
    platform::TextLabel& title = AddLabel(world, "WinTitle", card, {0.5f, 0.0f}, {0.0f, 120.0f},
                                          {800.0f, 120.0f}, "Level Complete!", 92.0f, kInk);
    title.bold = true;

    // The slots sit at x -170, 0 and 170 from the card's middle. Being 140 wide, they leave 30
    // units between neighbours.
    for (int i = 0; i < 3; ++i) {
        win.keySlots[static_cast<std::size_t>(i)] =
            &AddImage(world, "WinKeySlot" + std::to_string(i), card, {0.5f, 0.0f},
                      {kSlotSpacing * static_cast<float>(i - 1), 330.0f}, {140.0f, 140.0f},
                      kKeySlotSprite, kGold);
    }

    win.multiplierText = &AddLabel(world, "MultiplierText", card, {0.5f, 0.0f}, {0.0f, 480.0f},
                                   {800.0f, 100.0f}, "", 72.0f, kOrange);
    win.multiplierText->bold = true;

    // The anchor is now the card's bottom edge, so negative offsets go up. On the 1040-high card
    // the centre lies 650 below the top and the button spans 555 to 745, clear of the result text
    // that ends at 530.
    win.nextLevel = &AddButton(world, "NextLevelButton", card, {0.5f, 1.0f}, {0.0f, -390.0f},
                               {640.0f, 190.0f}, "rounded", kGreen);
    platform::TextLabel& next = AddLabel(world, "NextLevelText", win.nextLevel->Object(),
                                         {0.5f, 0.5f}, {}, {600.0f, 150.0f}, "Next Level", 84.0f);
    next.bold = true;

    // The two small buttons are centred 150 either side of the middle; at 200 wide they keep 100
    // units between them.
    win.restart = &AddButton(world, "RestartButton", card, {0.5f, 1.0f}, {-150.0f, -150.0f},
                             kSmallButton, "rounded", kBlue);
    AddImage(world, "RestartIcon", win.restart->Object(), {0.5f, 0.5f}, {}, {110.0f, 110.0f},
             "restart", platform::Color::White());
    win.backToMenu = &AddButton(world, "MenuButton", card, {0.5f, 1.0f}, {150.0f, -150.0f},
                                kSmallButton, "rounded", kOrange);
    AddImage(world, "MenuIcon", win.backToMenu->Object(), {0.5f, 0.5f}, {}, {110.0f, 110.0f},
             "home", platform::Color::White());

    // The fanfare plays as the panel first shows: a level is won once a scene.
    root.AddComponent<platform::SoundEmitter>().sound = "win";
    // Hides card and children through the root, so it is the root that has to be activated to show
    // the panel.
    root.SetActive(false);
    return win;
}

}  // namespace scenes
