#include "scenes/Hud.h"

#include <string>

#include "platform/SceneObject.h"
#include "platform/SoundEmitter.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "scenes/UiPieces.h"

namespace scenes {

namespace {

using namespace ui_colors;

// The sound a flying reward makes as it lands on `counter`, played by the icon's flight.
void AddLandingSound(platform::SceneObject& counter, const char* sound) {
    auto& landing = counter.AddComponent<platform::SoundEmitter>();
    landing.sound = sound;
    landing.playOnCreate = false;
}

// The counters ride on the top bar, this far below the top edge.
constexpr float kBarY = 100.0f;
constexpr platform::Vec2 kPillSize{300.0f, 100.0f};
// From the screen's edges, and between the two counters.
constexpr float kEdge = 30.0f;
constexpr float kGap = 30.0f;
constexpr float kLevelWidth = 330.0f;
// Where flying rewards burst from: the middle of the screen, where the panels paying them
// stand.
constexpr platform::Vec3 kBurstSpot{540.0f, 900.0f, 0.0f};

}  // namespace

Hud BuildHud(platform::World& world, platform::SceneObject& canvas) {
    Hud hud;
    platform::SceneObject& bar = world.CreateObject("Hud", &canvas);

    // The level reads from the right edge, whatever the screen's width.
    platform::TextLabel& level =
        AddLabel(world, "LevelText", bar, {1.0f, 0.0f}, {-kLevelWidth * 0.5f - kEdge, kBarY},
                 {kLevelWidth, 90.0f}, "Level 0", 64.0f);
    level.bold = true;
    hud.levelText = &level;

    // The counters are placed from the top-left corner: the icons among them are moved and
    // bumped by code, which places them by their transform in the same units, so they keep to
    // the left, where that corner holds on every shape of screen.
    const float coinsX = kEdge + kPillSize.x * 0.5f;
    AddImage(world, "CoinCounter", bar, {0.0f, 0.0f}, {coinsX, kBarY}, kPillSize, "pill", kPill);
    hud.coinsText = &AddLabel(world, "CoinsText", bar, {0.0f, 0.0f}, {coinsX + 40.0f, kBarY},
                              {200.0f, 80.0f}, "0", 60.0f);
    hud.coinsText->bold = true;
    hud.wonCoinsText = &AddLabel(world, "WonCoinsText", bar, {0.0f, 0.0f}, {coinsX, kBarY + 90.0f},
                                 {300.0f, 70.0f}, "", 52.0f, kGold);
    platform::SceneObject& coinIcon =
        AddMovableElement(world, "CoinIcon", bar, {coinsX - 120.0f, kBarY, 0.0f}, {100.0f, 100.0f});
    coinIcon.AddComponent<platform::Image>().sprite = "coin";
    AddLandingSound(coinIcon, "coin");
    hud.coinIcon = &coinIcon;

    platform::SceneObject& keys = AddMovableElement(
        world, "KeyCounter", bar, {coinsX + kPillSize.x + kGap, kBarY, 0.0f}, kPillSize);
    auto& keysImage = keys.AddComponent<platform::Image>();
    keysImage.sprite = "pill";
    keysImage.color = kPill;
    AddLandingSound(keys, "key");
    hud.keyCounter = &keysImage;
    for (int i = 0; i < 3; ++i) {
        hud.keyIcons[static_cast<std::size_t>(i)] = &AddImage(
            world, "KeyIcon" + std::to_string(i), keys, {0.5f, 0.5f},
            {90.0f * static_cast<float>(i - 1), 0.0f}, {80.0f, 80.0f}, kKeySlotSprite, kGold);
    }

    platform::SceneObject& flying = world.CreateObject("FlyingRewards", &canvas);
    flying.GetTransform().SetLocalPosition(kBurstSpot);
    hud.flyingRewards = &flying;

    hud.inputBlocker = &AddBackdrop(world, "InputBlocker", canvas, "", platform::Color::Clear());
    hud.inputBlocker->blocksTouches = true;
    hud.inputBlocker->Object().SetActive(false);
    return hud;
}

}  // namespace scenes
