/*
 * Builds the title screen's tree of widgets under the given canvas and returns pointers to the
 * parts that other code needs to reach. One backdrop is the root; headings and buttons hang from
 * it, while icons and captions hang from their own button and are placed relative to it. The code
 * only creates objects and sets their starting fields, so it attaches no tap handling here.
 * Anchors are fractions of the parent with y running downwards, so a negative y offset lifts an
 * element.
 */
#include "scenes/TitleScreen.h"

#include <string>

#include "feedback/PulseAnim.h"
#include "flow/BoosterBehaviour.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "scenes/UiPieces.h"

namespace scenes {

namespace {

using namespace ui_colors;

constexpr platform::Vec2 kBoosterSize{300.0f, 330.0f};
// Distance between button centres: at a width of 300 it leaves gaps of 50, and the three buttons
// at -350, 0 and 350 span 1000 units.
constexpr float kBoosterSpacing = 350.0f;
// Centre of the upgrade row, up from the bottom edge.
constexpr float kBoosterRowRise = 400.0f;
constexpr platform::Vec2 kSwitchSize{150.0f, 150.0f};

// Returns both halves of one upgrade together; the pointers refer to components on objects in the
// world and own nothing.
struct Booster {
    platform::Button* button;
    flow::BoosterBehaviour* face;
};

// One upgrade button: its name on top, its effect in the middle, its price at the bottom.
Booster AddBooster(platform::World& world, platform::SceneObject& parent, const std::string& name,
                   const std::string& caption, float x, platform::Color color, bool isIngredients) {
    platform::Button& button = AddButton(world, name + "Button", parent, {0.5f, 1.0f},
                                         {x, -kBoosterRowRise}, kBoosterSize, "rounded", color);
    platform::SceneObject& b = button.Object();
    AddLabel(world, name + "Title", b, {0.5f, 0.0f}, {0.0f, 50.0f}, {280.0f, 60.0f}, caption,
             44.0f);
    // Created with empty text, like the price below; the face is given pointers to both, so the
    // labels must exist before it is wired.
    platform::TextLabel& effect = AddLabel(world, name + "Multiplier", b, {0.5f, 0.5f},
                                           {0.0f, -10.0f}, {280.0f, 110.0f}, "", 96.0f);
    effect.bold = true;
    AddImage(world, name + "PriceIcon", b, {0.5f, 1.0f}, {-70.0f, -55.0f}, {60.0f, 60.0f}, "coin",
             platform::Color::White());
    platform::TextLabel& price = AddLabel(world, name + "Price", b, {0.5f, 1.0f}, {30.0f, -55.0f},
                                          {160.0f, 60.0f}, "", 52.0f);
    auto& face = b.AddComponent<flow::BoosterBehaviour>();
    face.textMultiplier = &effect;
    face.textCoins = &price;
    face.isIngredients = isIngredients;
    return {&button, &face};
}

}  // namespace

TitleScreen BuildTitleScreen(platform::World& world, platform::SceneObject& canvas) {
    TitleScreen title;
    // See-through and not blocking: the head-up counters show through and touches outside
    // its buttons reach nothing else anyway.
    title.root = &AddBackdrop(world, "TitleScreen", canvas, "", platform::Color::Clear());
    platform::SceneObject& root = title.root->Object();

    // Centred 420 down and 160 tall, the title ends at 500; the subtitle, centred at 540 and 70
    // tall, starts at 505, so moving either one needs the other checked.
    platform::TextLabel& name = AddLabel(world, "GameTitle", root, {0.5f, 0.0f}, {0.0f, 420.0f},
                                         {1000.0f, 160.0f}, "Burger Rush", 140.0f, kGold);
    name.bold = true;
    AddLabel(world, "GameSubtitle", root, {0.5f, 0.0f}, {0.0f, 540.0f}, {1000.0f, 70.0f},
             "Stack it, ride it, launch it!", 48.0f);

    title.startButton = &AddButton(world, "StartButton", root, {0.5f, 0.5f}, {0.0f, 240.0f},
                                   {620.0f, 200.0f}, "rounded", kGreen);
    // The way into play beats now and then, like a heart, to be found at a glance.
    auto& beat = title.startButton->Object().AddComponent<feedback::PulseAnim>();
    beat.MoveVector = {1.0f, 1.0f, 0.0f};
    beat.MoveRange = 0.06f;
    beat.MoveSpeed = 7.0f;
    platform::TextLabel& play = AddLabel(world, "StartText", title.startButton->Object(),
                                         {0.5f, 0.5f}, {}, {560.0f, 160.0f}, "Play", 110.0f);
    play.bold = true;

    const Booster ingredients =
        AddBooster(world, root, "Ingredients", "Ingredients", -kBoosterSpacing, kOrange, true);
    // Power and Score both pass false, so the flag alone can't tell them apart; the separate
    // fields filled below do.
    const Booster power = AddBooster(world, root, "Power", "Power", 0.0f, kBlue, false);
    const Booster score = AddBooster(world, root, "Score", "Score", kBoosterSpacing, kGreen, false);
    title.ingredientsButton = ingredients.button;
    title.ingredients = ingredients.face;
    title.powerButton = power.button;
    title.power = power.face;
    title.scoreButton = score.button;
    title.score = score.face;

    title.dailyRewardButton = &AddButton(world, "DailyRewardButton", root, {0.0f, 0.5f},
                                         {130.0f, -150.0f}, {180.0f, 180.0f}, "calendar", kGold);
    // Anchored to the button's bottom edge and pushed 40 down, so the 60-tall caption hangs from
    // 10 to 70 units below the button.
    AddLabel(world, "DailyRewardText", title.dailyRewardButton->Object(), {0.5f, 1.0f},
             {0.0f, 40.0f}, {220.0f, 60.0f}, "Daily", 44.0f);

    title.vibrationButton = &AddButton(world, "VibrationButton", root, {1.0f, 0.5f},
                                       {-130.0f, -150.0f}, kSwitchSize, "circle", kPill);
    platform::SceneObject& vibration = title.vibrationButton->Object();
    // Both vibration icons share one place and size, and neither is hidden here; the two pointers
    // let the owner choose which one shows.
    title.vibrationOn = &AddImage(world, "VibrationOn", vibration, {0.5f, 0.5f}, {},
                                  {100.0f, 100.0f}, "vibration", platform::Color::White());
    title.vibrationOff = &AddImage(world, "VibrationOff", vibration, {0.5f, 0.5f}, {},
                                   {100.0f, 100.0f}, "vibration_off", platform::Color::White());

    // Centred 180 below the vibration switch; as both are 150 tall, 30 units stay free between
    // them.
    title.soundButton = &AddButton(world, "SoundButton", root, {1.0f, 0.5f}, {-130.0f, 30.0f},
                                   kSwitchSize, "circle", kPill);
    // A single icon serves both sound states by changing its sprite, and it starts on the same
    // sprite as the sound switch's initial enabled state.
    title.soundIcon = &AddImage(world, "SoundIcon", title.soundButton->Object(), {0.5f, 0.5f}, {},
                                {100.0f, 100.0f}, kSoundOnSprite, platform::Color::White());
    return title;
}

}  // namespace scenes
