/*
 * Writes the stacking members of the state line from the input manager, the stack manager, the
 * camera and the hint objects of the current world. These are looked up again on each call, and
 * one that is missing turns its members into null, zero, false or an empty array. BeginSliceEntry
 * starts the slice objects here and in the car's section, so a change to it shows in each of those
 * lists.
 */
#include "app/StackingState.h"

#include <string_view>

#include "app/BurgerRect.h"
#include "app/JsonWriter.h"
#include "feedback/CameraBehaviour.h"
#include "platform/TouchScreen.h"
#include "platform/World.h"
#include "stacking/InputManager.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"

namespace app {

namespace {

// False when no object has this name, as well as when the one found is inactive.
bool HintShowing(platform::World& world, std::string_view name) {
    const platform::SceneObject* hint = world.FindByName(name);
    return hint && hint->ActiveInHierarchy();
}

}  // namespace

// Returns with the object still open; a caller that forgets EndObject would nest whatever is
// written next inside this slice.
void BeginSliceEntry(JsonWriter& json, const stacking::SliceBehaviour& slice) {
    json.BeginObject();
    json.Key("kind").String(slice.Object().Name());
    json.Key("position").Point(slice.GetTransform().Position());
}

void AppendStackingState(JsonWriter& json, HeadlessRunner& runner) {
    platform::World& world = runner.Engine().GetWorld();
    const stacking::InputManager* input = world.FindInstance<stacking::InputManager>();
    const stacking::StackManager* stack = world.FindInstance<stacking::StackManager>();
    const feedback::CameraBehaviour* camera = world.FindInstance<feedback::CameraBehaviour>();

    json.Key("phase");
    if (input) {
        json.String(stacking::InputManager::PhaseName(input->CurrentPhaseType()));
    } else {
        json.Null();
    }
    json.Key("countSlices").Int(stack ? stack->CountSlices() : 0);
    json.Key("currentIdSlice").Int(stack ? stack->CurrentIdSlice() : 0);

    json.Key("wave").BeginArray();
    if (stack) {
        for (const auto& slice : stack->CurrentSlice()) {
            // Null references are left out, so this array can hold fewer entries than
            // CurrentSlice.
            if (!slice) {
                continue;
            }
            BeginSliceEntry(json, *slice);
            json.Key("isRaycast").Bool(slice->isRaycast);
            json.Key("opaque").Bool(slice->IsOpaque());
            json.EndObject();
        }
    }
    json.EndArray();

    json.Key("allSlices").BeginArray();
    if (stack) {
        for (const auto& slice : stack->allSlices) {
            if (!slice) {
                continue;
            }
            BeginSliceEntry(json, *slice);
            json.EndObject();
        }
    }
    json.EndArray();

    // The flag alone does not end the sweep: this stays false while CurrentSlice holds an entry,
    // even a null one that the wave array above left out.
    json.Key("sweepOver").Bool(stack && stack->IsWaitLastSlice() && stack->CurrentSlice().empty());

    json.Key("camera").BeginObject();
    json.Key("position");
    if (camera) {
        json.Point(camera->GetTransform().Position());
    } else {
        json.Null();
    }
    json.EndObject();

    json.Key("burgerRect");
    const platform::TouchScreen& touch = runner.Engine().GetTouch();
    // Meaningful only when BurgerScreenRect returns true, so the edges are read inside that branch
    // alone.
    ScreenRect rect;
    if (BurgerScreenRect(
            world,
            {static_cast<float>(touch.ScreenWidth()), static_cast<float>(touch.ScreenHeight())},
            rect)) {
        json.BeginArray();
        // Scripts tell the edges apart by position only, so this order must stay as it is.
        for (float edge : {rect.left, rect.top, rect.right, rect.bottom}) {
            json.Number(edge);
        }
        json.EndArray();
    } else {
        json.Null();
    }

    json.Key("hints").BeginObject();
    json.Key("stack").Bool(HintShowing(world, "TutoStack"));
    json.Key("move").Bool(HintShowing(world, "TutoMove"));
    json.Key("spam").Bool(HintShowing(world, "TutoSpam"));
    json.EndObject();
}

}  // namespace app
