#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "app/HeadlessRunner.h"
#include "app/sim/SimSession.h"
#include "flow/GameManager.h"
#include "flow/ProgressKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "rewards/ChestManager.h"
#include "stacking/InputManager.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"

// Helpers for runs that push the whole game through a fault and then check that it still
// plays: any runner, not only a fixture's, so a test can launch the game on store after store.
namespace app_test {

inline bool WinPanelShows(app::HeadlessRunner& runner) {
    const flow::GameManager* game = runner.Engine().GetWorld().FindInstance<flow::GameManager>();
    return game && game->imageWin && game->imageWin->Object().ActiveInHierarchy();
}

inline bool TitleShows(app::HeadlessRunner& runner) {
    const flow::GameManager* game = runner.Engine().GetWorld().FindInstance<flow::GameManager>();
    return game && game->canvasTitleScreen && game->canvasTitleScreen->Object().ActiveInHierarchy();
}

// Plays on from wherever the level is until the win panel shows, as a player who drops every
// wave over the axis and then lets the car drive itself to the finish; whether the panel came
// within `frameBudget` frames. Does not start play from the title screen.
inline bool PlayOnToTheWinPanel(app::HeadlessRunner& runner, int frameBudget = 60 * 150) {
    for (int frame = 0; frame < frameBudget; ++frame) {
        if (WinPanelShows(runner)) {
            return true;
        }
        platform::World& world = runner.Engine().GetWorld();
        stacking::StackManager* stack = world.FindInstance<stacking::StackManager>();
        const stacking::InputManager* input = world.FindInstance<stacking::InputManager>();
        const bool sweeping =
            stack && input && !stack->CurrentSlice().empty() && !stack->IsWaitLastSlice() &&
            input->CurrentPhaseType() == stacking::InputManager::PhaseType::Slices;
        if (sweeping) {
            // Put over the axis for a frame, so the wave's rays look down before the drop.
            for (const auto& slice : stack->CurrentSlice()) {
                platform::Transform& t = slice->GetTransform();
                t.SetPosition({0.0f, t.Position().y, 0.0f});
            }
        }
        runner.Frames(1);
        if (sweeping && !stack->CurrentSlice().empty()) {
            stack->StopSlice();
        }
    }
    return WinPanelShows(runner);
}

// Closing the calendar or the win panel with three keys opens the chest room: opens chests
// until no key is left and leaves by the room's next-level button, as a player would.
inline void EmptyTheChestRoomIfOpen(app::HeadlessRunner& runner, app::SimSession& session) {
    const flow::GameManager* game = runner.Engine().GetWorld().FindInstance<flow::GameManager>();
    if (!game || !game->chestManager || !game->chestManager->Object().ActiveInHierarchy()) {
        return;
    }
    for (int chest = 0; chest < 9 && runner.Store().ReadInt(flow::keys::kKeys) > 0; ++chest) {
        session.Execute("press Chest" + std::to_string(chest));
        runner.Seconds(3.0f);
    }
    session.Execute("press ChestNextLevel");
    runner.Frames(2);
}

// The ten stored values as text, one "key=value" a line: equal texts mean equal progress.
inline std::string ProgressText(const platform::PreferenceStore& store) {
    std::string text;
    for (std::string_view key : flow::keys::kAll) {
        text += key;
        text += '=';
        const bool isText =
            key == flow::keys::kFirstDateReward || key == flow::keys::kLastDateReward;
        text += isText ? store.ReadText(key) : std::to_string(store.ReadInt(key));
        text += '\n';
    }
    return text;
}

// What is wrong with the stored counters the game plays with, or empty when each is in the
// range the game's own operations keep it in: never negative, at most three keys.
inline std::string OutOfRange(const platform::PreferenceStore& store) {
    std::string wrong;
    for (std::string_view key : {flow::keys::kLevel, flow::keys::kCoins, flow::keys::kPower,
                                 flow::keys::kScore, flow::keys::kIngredients}) {
        if (store.ReadInt(key) < 0) {
            wrong += std::string(key) + " is " + std::to_string(store.ReadInt(key)) + "; ";
        }
    }
    const int32_t keys = store.ReadInt(flow::keys::kKeys);
    if (keys < 0 || keys > 3) {
        wrong += "Keys is " + std::to_string(keys) + "; ";
    }
    return wrong;
}

// Sends this process's stderr to a file for the object's life, so a test can read what the
// game told a person.
class CapturedStderr {
public:
    explicit CapturedStderr(const std::string& file) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        capture_ = std::fopen(file.c_str(), "w+");
        if (capture_ != nullptr) {
            dup2(fileno(capture_), STDERR_FILENO);
        }
    }
    ~CapturedStderr() {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        if (capture_ != nullptr) {
            std::fclose(capture_);
        }
    }
    CapturedStderr(const CapturedStderr&) = delete;
    CapturedStderr& operator=(const CapturedStderr&) = delete;

    // What was written since the last call.
    std::string TakeNew() {
        std::fflush(stderr);
        std::string text;
        if (capture_ == nullptr) {
            return text;
        }
        std::fseek(capture_, static_cast<long>(read_), SEEK_SET);
        char buffer[4096];
        for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, capture_)) > 0;) {
            text.append(buffer, got);
        }
        read_ += text.size();
        return text;
    }

private:
    int saved_ = -1;
    std::FILE* capture_ = nullptr;
    std::size_t read_ = 0;
};

}  // namespace app_test
