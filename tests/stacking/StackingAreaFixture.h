#pragma once

#include <cmath>

#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "scenes/StackingArea.h"
#include "stacking/InputManager.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"
#include "support/TestEngine.h"

namespace testing_support {

// The game's stacking area with a game manager and a level manager wired to it, as the game
// scene has them, without the rest of the scene. Play starts with Start().
class StackingAreaFixture {
public:
    explicit StackingAreaFixture(TestEngine& t, int ingredients = 0) : t_(t) {
        t.Store().WriteInt("Ingredients", ingredients);
        t.Store().WriteInt("Vibration", 1);
        t.LoadFixture([this](platform::World& world) {
            area_ = scenes::BuildStackingArea(world);
            platform::SceneObject& flowObject = world.CreateObject("Flow");
            auto& game = flowObject.AddComponent<flow::GameManager>();
            auto& level = flowObject.AddComponent<flow::LevelManager>();
            game.levelManager = &level;
            level.gameManager = &game;
            level.stackManager = area_.stackManager;
            area_.stackManager->gameManager = &game;
            area_.stackManager->levelManager = &level;
            area_.inputManager->gameManager = &game;
            game_ = &game;
        });
    }

    // Starts play as the title screen's start button does.
    void Start() { game_->StartGame(); }

    stacking::StackManager& Stack() { return *area_.stackManager; }
    stacking::InputManager& Input() { return *area_.inputManager; }
    flow::GameManager& Game() { return *game_; }
    const scenes::StackingArea& Area() const { return area_; }

    stacking::SliceBehaviour& Lowest() { return *Stack().CurrentSlice().front(); }
    // Where the wave's lowest slice is along its sweep axis (its signed distance from the
    // stack axis).
    float LowestOffset() {
        const platform::Vec3 p = Lowest().GetTransform().Position();
        return Lowest().isMoveAxisX ? p.x : p.z;
    }
    // Puts every slice of the wave `offset` from the axis along its own sweep axis.
    void PlaceWave(float offset) {
        for (const auto& slice : Stack().CurrentSlice()) {
            platform::Transform& tr = slice->GetTransform();
            const platform::Vec3 p = tr.Position();
            tr.SetPosition(slice->isMoveAxisX ? platform::Vec3{offset, p.y, p.z}
                                              : platform::Vec3{p.x, p.y, offset});
        }
    }
    // A well-timed drop: the wave over the axis for one frame (so each preview ray has looked
    // down), then the tap.
    void DropWaveAtCentre() {
        PlaceWave(0.0f);
        t_.Frames(1);
        Stack().StopSlice();
    }

private:
    TestEngine& t_;
    scenes::StackingArea area_;
    flow::GameManager* game_ = nullptr;
};

}  // namespace testing_support
