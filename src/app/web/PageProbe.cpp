/*
 * Builds a JSON snapshot of the running game by finding the manager instances in the world and
 * reading their state, without running a frame. What does not exist gives null, false or zero, so
 * the same keys come out whatever the game is doing. The buttons are then gathered from the
 * world's root objects and filtered down to those a finger could aim at.
 */
#include "app/web/PageProbe.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "app/JsonWriter.h"
#include "car/CarBehaviour.h"
#include "flow/GameManager.h"
#include "flow/ProgressKeys.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiHitTester.h"
#include "stacking/InputManager.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"

namespace app {

std::string PageProbeJson(platform::Engine& engine) {
    platform::World& world = engine.GetWorld();
    const auto* game = world.FindInstance<flow::GameManager>();
    const auto* input = world.FindInstance<stacking::InputManager>();
    const auto* stack = world.FindInstance<stacking::StackManager>();
    const auto* car = world.FindInstance<car::CarBehaviour>();
    JsonWriter json;
    json.BeginObject();
    json.Key("frame").Int(static_cast<int64_t>(engine.GetTime().FrameCount()));
    json.Key("inGame").Bool(game && game->inGame);
    json.Key("phase");
    // The key is already written, so each branch has to write exactly one value, here and for the
    // other keys that may be null.
    if (input) {
        json.String(stacking::InputManager::PhaseName(input->CurrentPhaseType()));
    } else {
        json.Null();
    }
    json.Key("currentIdSlice").Int(stack ? stack->CurrentIdSlice() : 0);
    // How far the sweeping wave's lowest slice is from the stack axis, in the stack's units,
    // and how far a tap still drops it.
    json.Key("sliceOffset");
    const platform::SceneObject* food = stack ? stack->foodParent.Get() : nullptr;
    // The emptiness test must come before front(), and the first entry can itself be a reference
    // to nothing.
    if (food && !stack->CurrentSlice().empty() && stack->CurrentSlice().front()) {
        const platform::Vec3 local = food->GetTransform().WorldToLocalPoint(
            stack->CurrentSlice().front()->GetTransform().Position());
        // The larger of the two sideways distances, with height left out: a local position of
        // (0.3, 5, -1.2) gives 1.2.
        json.Number(std::max(std::fabs(local.x), std::fabs(local.z)));
    } else {
        json.Null();
    }
    json.Key("stopWindow").Number(stack ? stack->offsetPosStop : 0.0f);
    json.Key("carX");
    if (car) {
        json.Number(car->GetTransform().Position().x);
    } else {
        json.Null();
    }
    json.Key("coins").Int(engine.GetStore().ReadInt(flow::keys::kCoins));
    json.Key("level").Int(engine.GetStore().ReadInt(flow::keys::kLevel));

    const platform::TouchScreen& touch = engine.GetTouch();
    const platform::Vec2 screen{static_cast<float>(touch.ScreenWidth()),
                                static_cast<float>(touch.ScreenHeight())};
    std::vector<platform::SceneObject*> roots;
    world.Roots(roots);
    std::vector<platform::Button*> buttons;
    for (platform::SceneObject* root : roots) {
        // The same vector goes in for each root and is read after the loop, so this relies on the
        // call adding to the list.
        root->GetComponentsInChildren<platform::Button>(buttons);
    }
    json.Key("buttons").BeginArray();
    for (const platform::Button* button : buttons) {
        if (!button->Object().ActiveInHierarchy()) {
            continue;
        }
        const std::optional<platform::Vec2> centre =
            platform::UiHitTester::ScreenCentre(button->Object(), screen);
        // A button without a centre is left out, so each listed entry has numbers for x and y.
        if (!centre) {
            continue;
        }
        json.BeginObject();
        json.Key("name").String(button->Object().Name());
        json.Key("operation").String(button->operationName);
        json.Key("x").Number(centre->x);
        json.Key("y").Number(centre->y);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return json.Text();
}

}  // namespace app
