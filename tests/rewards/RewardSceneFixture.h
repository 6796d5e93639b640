#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/ProgressKeys.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiHitTester.h"
#include "rewards/ChestManager.h"
#include "rewards/DailyRewardManager.h"
#include "scenes/FlyingRewardTemplates.h"
#include "scenes/RewardScreens.h"
#include "scenes/UiPieces.h"
#include "support/TestEngine.h"

namespace rewards_test {

// A small game scene: a canvas with both reward panels, a title-screen button that opens the
// calendar, the two counters the flying rewards land on, and the real level and game managers
// wired to them. Each load is a fresh scene life, as every level of the game is.
class RewardSceneTest : public ::testing::Test {
protected:
    // Flying icons need well under this to burst out and reach their counter.
    static constexpr float kLandingSeconds = 6.0f;

    void Load() {
        t_.LoadFixture([this](platform::World& world) { Build(world); });
    }
    // The same scene loaded again, as the next level or a relaunch does.
    void Reload() {
        t_.Engine().LoadScene(t_.Engine().ActiveSceneIndex());
        t_.Frames(1);
    }

    // A finger's tap on the centre of the named element, through the real click path: a
    // hidden, covered or non-interactable button does not react.
    void Tap(std::string_view name) {
        platform::SceneObject* element = t_.World().FindByName(name);
        ASSERT_NE(element, nullptr) << name;
        const std::optional<platform::Vec2> at =
            platform::UiHitTester::ScreenCentre(*element, {1080.0f, 1920.0f});
        ASSERT_TRUE(at.has_value()) << name;
        t_.Engine().GetTouch().Down(0, at->x, at->y);
        t_.Frames(1);
        t_.Engine().GetTouch().Up(0);
        t_.Frames(1);
    }
    void LetRewardsLand() { t_.Simulate(kLandingSeconds); }

    platform::SceneObject& Named(std::string_view name) {
        platform::SceneObject* o = t_.World().FindByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    bool Showing(std::string_view name) { return Named(name).ActiveInHierarchy(); }

    int32_t Coins() { return t_.Store().ReadInt(flow::keys::kCoins); }
    int32_t Keys() { return t_.Store().ReadInt(flow::keys::kKeys); }
    void SetKeys(int32_t keys) { t_.Store().WriteInt(flow::keys::kKeys, keys); }

    rewards::ChestManager& Room() { return *screens_.chestManager; }
    rewards::DailyRewardManager& Calendar() { return *screens_.dailyRewardManager; }
    flow::LevelManager& Level() { return *level_; }
    flow::GameManager& Game() { return *game_; }

    testing_support::TestEngine t_;

private:
    void Build(platform::World& world) {
        platform::SceneObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<platform::Canvas>();
        platform::Button& dailyButton =
            scenes::AddButton(world, "DailyRewardButton", canvas, {0.5f, 0.5f}, {0.0f, 0.0f},
                              {200.0f, 200.0f}, "calendar", platform::Color::White());
        screens_ = scenes::BuildRewardScreens(world, canvas);
        platform::SceneObject& coinIcon = scenes::AddMovableElement(
            world, "CoinIcon", canvas, {800.0f, 100.0f, 0.0f}, {100.0f, 100.0f});
        platform::SceneObject& keyIcon = scenes::AddMovableElement(
            world, "KeyIcon", canvas, {200.0f, 100.0f, 0.0f}, {100.0f, 100.0f});
        platform::SceneObject& flying = world.CreateObject("FlyingRewards", &canvas);
        flying.GetTransform().SetLocalPosition({540.0f, 900.0f, 0.0f});

        platform::SceneObject& managers = world.CreateObject("Managers");
        level_ = &managers.AddComponent<flow::LevelManager>();
        game_ = &managers.AddComponent<flow::GameManager>();
        level_->gameManager = game_;
        game_->levelManager = level_;
        level_->coinExplosionUITemplate = scenes::FlyingCoinTemplate();
        level_->parentCoinExplosion = flying.Handle();
        level_->destinationCoinExplosion = coinIcon.Handle();
        level_->keyExplosionUITemplate = scenes::FlyingKeyTemplate();
        level_->parentKeyExplosion = flying.Handle();
        level_->destinationKeyExplosion = keyIcon.Handle();
        scenes::ConnectRewardScreens(screens_, *game_, *level_);
        scenes::AttachDailyRewardButton(screens_, dailyButton);
    }

    scenes::RewardScreens screens_;
    flow::LevelManager* level_ = nullptr;
    flow::GameManager* game_ = nullptr;
};

}  // namespace rewards_test
