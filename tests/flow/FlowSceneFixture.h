/*
 * Builds a small, fully linked game scene for the flow tests and gives them short helpers to look
 * into it. Load hands Build to the engine, Build creates the objects and connects the managers to
 * them, and the tests then step frames and read objects by name. Load must come before any helper
 * that looks up an object. The preference store belongs to the engine and not to the scene, so
 * stored values last across loads and can be set beforehand.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "flow/BoosterBehaviour.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/ProgressKeys.h"
#include "flow/SaveDDOL.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "rewards/ChestManager.h"
#include "scenes/FlyingRewardTemplates.h"
#include "support/TestEngine.h"

namespace flow_test {

// Where the fixture's counters stand, in the units the flying icons move in.
constexpr platform::Vec3 kBurstSpot{0.0f, 0.0f, 0.0f};
// The counters stand on opposite sides of the burst spot, so coins and keys fly apart.
constexpr platform::Vec3 kCoinCounterAt{400.0f, -300.0f, 0.0f};
constexpr platform::Vec3 kKeyCounterAt{-400.0f, -300.0f, 0.0f};

// Sprite names for a key that is held and for an empty slot; tests compare them with what Sprite
// returns.
inline constexpr const char* kKeyHeld = "key";
inline constexpr const char* kKeySlot = "ring";

// A small game scene without its 3D parts: the game and level managers, the pictures and
// labels they fill (two coin labels), the three boosters, the flying icon templates, an
// inactive win panel and an inactive chest room. Each load is a fresh scene life; the scene
// counts how often it was built.
class FlowSceneTest : public ::testing::Test {
protected:
    // Flying icons need well under this to burst out and reach their counter.
    static constexpr float kLandingSeconds = 4.0f;

    void Load() {
        t_.LoadFixture([this](platform::World& world) { Build(world); });
    }
    // A later frame's reload request takes effect at the start of the next frame.
    void Frame() { t_.Frames(1); }

    // Searches the current world on every call, so the result is right after a reload too. Do not
    // keep the reference across a load. The name must exist in the scene.
    platform::SceneObject& Named(std::string_view name) {
        platform::SceneObject* o = t_.World().FindByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    // Needs every parent to be active as well: WinKey0 does not count as showing while Win is
    // hidden.
    bool Showing(std::string_view name) { return Named(name).ActiveInHierarchy(); }
    // The named object must carry a text label; Sprite needs an image in the same way.
    std::string Text(std::string_view name) {
        return Named(name).GetComponent<platform::TextLabel>()->text;
    }
    std::string Sprite(std::string_view name) {
        return Named(name).GetComponent<platform::Image>()->sprite;
    }

    // Fetched afresh each time, because a reload replaces the managers.
    flow::GameManager& Game() { return *Named("Managers").GetComponent<flow::GameManager>(); }
    flow::LevelManager& Level() { return *Named("Managers").GetComponent<flow::LevelManager>(); }

    int32_t Stored(std::string_view key) { return t_.Store().ReadInt(key); }
    void Store(std::string_view key, int32_t value) { t_.Store().WriteInt(key, value); }

    // Goes up by one with each Build, so a test can tell a reloaded scene from one that simply
    // carried on.
    int builds_ = 0;
    testing_support::TestEngine t_;

private:
    // A null parent puts the object at the top level of the scene.
    platform::Image& AddImage(platform::World& world, const std::string& name,
                              platform::SceneObject* parent, const char* sprite = "") {
        auto& image = world.CreateObject(name, parent).AddComponent<platform::Image>();
        image.sprite = sprite;
        return image;
    }
    platform::TextLabel& AddLabel(platform::World& world, const std::string& name,
                                  platform::SceneObject* parent) {
        return world.CreateObject(name, parent).AddComponent<platform::TextLabel>();
    }
    // The labels take the booster's name as a prefix, so the price of Power is read with
    // Text("PowerPrice"). Renaming a booster renames its labels too.
    flow::BoosterBehaviour& AddBooster(platform::World& world, const std::string& name,
                                       bool isIngredients) {
        platform::SceneObject& button = world.CreateObject(name);
        auto& booster = button.AddComponent<flow::BoosterBehaviour>();
        booster.textMultiplier = &AddLabel(world, name + "Multiplier", &button);
        booster.textCoins = &AddLabel(world, name + "Price", &button);
        booster.isIngredients = isIngredients;
        return booster;
    }

    void Build(platform::World& world) {
        ++builds_;
        platform::SceneObject& managers = world.CreateObject("Managers");
        auto& level = managers.AddComponent<flow::LevelManager>();
        auto& game = managers.AddComponent<flow::GameManager>();
        // The two managers point at each other, so both components must exist before either link
        // is set.
        level.gameManager = &game;
        game.levelManager = &level;

        // Only the first booster counts ingredients; the other two show a multiplier.
        level.boosterIngredients = &AddBooster(world, "Ingredients", true);
        level.boosterPower = &AddBooster(world, "Power", false);
        level.boosterScore = &AddBooster(world, "Score", false);

        platform::SceneObject& flying = world.CreateObject("FlyingRewards");
        // Coins and keys share this object as their parent, so both burst from the same spot.
        flying.GetTransform().SetPosition(kBurstSpot);
        platform::SceneObject& coinIcon = world.CreateObject("CoinIcon");
        coinIcon.GetTransform().SetPosition(kCoinCounterAt);
        // This one object has three uses: flying keys land on it, the key icons hang below it, and
        // the game manager holds it as the title screen's key display.
        platform::Image& keyCounter = AddImage(world, "KeyCounter", nullptr);
        keyCounter.GetTransform().SetPosition(kKeyCounterAt);
        level.coinExplosionUITemplate = scenes::FlyingCoinTemplate();
        level.parentCoinExplosion = flying.Handle();
        level.destinationCoinExplosion = coinIcon.Handle();
        level.keyExplosionUITemplate = scenes::FlyingKeyTemplate();
        level.parentKeyExplosion = flying.Handle();
        level.destinationKeyExplosion = keyCounter.Object().Handle();

        platform::Image& blocker = AddImage(world, "Blocker", nullptr);
        // Starts hidden, so a test that finds it showing knows that the game code switched it on.
        blocker.Object().SetActive(false);
        level.imgblockInput = &blocker;
        level.keyWon = kKeyHeld;
        for (int i = 0; i < 3; ++i) {
            // Each icon starts as an empty slot, so a change to the held sprite shows that the
            // level manager filled it.
            level.keysCanvas[static_cast<std::size_t>(i)] =
                &AddImage(world, "KeyIcon" + std::to_string(i), &keyCounter.Object(), kKeySlot);
        }
        level.textLevel = &AddLabel(world, "LevelText", nullptr);
        level.textWonCoins = &AddLabel(world, "WonCoinsText", nullptr);
        // Two labels for the same amount, so tests can check that both are updated.
        level.textCoins = {&AddLabel(world, "CoinsText", nullptr),
                           &AddLabel(world, "CoinsTextShop", nullptr)};

        // A template rather than an object: the scene itself holds no save object until the
        // template is instantiated.
        game.templateSave = {
            "SaveDDOL", [](platform::SceneObject& root) { root.AddComponent<flow::SaveDDOL>(); }};
        platform::Image& title = AddImage(world, "Title", nullptr);
        // The vibration pictures below are its children, so neither shows until the title does.
        title.Object().SetActive(false);
        game.canvasTitleScreen = &title;
        game.imageVibrationOn = &AddImage(world, "VibrationOn", &title.Object());
        game.imageVibrationOff = &AddImage(world, "VibrationOff", &title.Object());
        game.keysTitleScreen = &keyCounter;
        platform::Image& win = AddImage(world, "Win", nullptr);
        game.imageWin = &win;
        game.backgroundKeyWon = kKeyHeld;
        for (int i = 0; i < 3; ++i) {
            // These are separate from the icons on the key counter: the game manager fills them,
            // using its own held sprite.
            game.keys[static_cast<std::size_t>(i)] =
                &AddImage(world, "WinKey" + std::to_string(i), &win.Object(), kKeySlot);
        }
        // Only the panel is switched off. The keys keep their own active flags and appear along
        // with it.
        win.Object().SetActive(false);

        platform::SceneObject& room = world.CreateObject("ChestRoom");
        auto& chests = room.AddComponent<rewards::ChestManager>();
        chests.gameManager = &game;
        chests.levelManager = &level;
        // Switched off before Build ends, with its links already set, so the chest manager is
        // ready when the room is first opened.
        room.SetActive(false);
        game.chestManager = &chests;
    }
};

}  // namespace flow_test
