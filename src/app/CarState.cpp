/*
 * Writes the driving and finish members of the state line by reading live scene objects.
 * AppendCarState looks up the car, the level manager and the stack manager once, then hands them
 * to four helpers that write in a fixed order. A lookup that finds nothing passes null on, and
 * each helper still writes its key, with null or an empty array as the value, so the set of
 * members does not depend on the scene.
 */
#include "app/CarState.h"

#include "app/JsonWriter.h"
#include "app/StackingState.h"
#include "car/CarBehaviour.h"
#include "flow/LevelManager.h"
#include "flow/RoadPart.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"

namespace app {

namespace {

// What a road part carries, by the tags the slices react to; null when it carries nothing
// that still acts.
const char* Carried(const flow::RoadPart& part) {
    const platform::Transform& t = part.GetTransform();
    // Looks at direct children only and returns at the first match, so child order decides when a
    // part holds several tagged objects.
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        platform::SceneObject& child = t.Child(i).Object();
        if (child.CompareTag("BadObject")) {
            return "obstacle";
        }
        if (child.CompareTag("KeyObject")) {
            return "key";
        }
        // The tag alone is not enough: a SliceBehaviour must also be found from this child,
        // otherwise the search moves on to the next one.
        if (child.CompareTag("ObjectTrigger") &&
            child.GetComponentInChildren<stacking::SliceBehaviour>()) {
            return "slice";
        }
    }
    return nullptr;
}

void AppendCar(JsonWriter& json, const car::CarBehaviour* car) {
    json.Key("car");
    if (!car) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("isMove").Bool(car->IsMove());
    json.Key("speedUp").Bool(car->IsSpeedUp());
    json.Key("finishSpeedUp").Bool(car->IsFinishSpeedUp());
    json.Key("isLaunch").Bool(car->IsLaunch());
    json.Key("isFlashingMultiplierZone").Bool(car->IsFlashingMultiplierZone());
    json.Key("position").Point(car->GetTransform().Position());
    json.Key("fill");
    // A car without a gauge reports null, which keeps it apart from a gauge that stands at 0.
    if (car->fillSpeedUp) {
        json.Number(car->fillSpeedUp->FillAmount());
    } else {
        json.Null();
    }
    json.EndObject();
}

void AppendRoad(JsonWriter& json, const flow::LevelManager* level) {
    json.Key("road").BeginArray();
    if (level) {
        for (const platform::Ref<flow::RoadPart>& part : level->road.roadParts) {
            // An empty reference gets no entry, so an index in the written array need not match
            // the index in roadParts.
            if (!part) {
                continue;
            }
            json.BeginObject();
            json.Key("z").Number(part->GetTransform().Position().z);
            json.Key("carries");
            if (const char* carried = Carried(*part)) {
                json.String(carried);
            } else {
                json.Null();
            }
            json.EndObject();
        }
    }
    json.EndArray();
}

void AppendLaunched(JsonWriter& json, const car::CarBehaviour* car,
                    const stacking::StackManager* stack) {
    json.Key("launched").BeginArray();
    // allSlices is also what AppendStackingState lists as the burger; without the flag the same
    // slices would appear here before the launch.
    if (car && stack && car->IsFinishSpeedUp()) {
        for (const platform::Ref<stacking::SliceBehaviour>& slice : stack->allSlices) {
            if (!slice) {
                continue;
            }
            // Leaves the slice's object open for countMultiplier; the EndObject below closes it.
            BeginSliceEntry(json, *slice);
            json.Key("countMultiplier").Int(slice->countMultiplier);
            json.EndObject();
        }
    }
    json.EndArray();
}

void AppendResult(JsonWriter& json, const car::CarBehaviour* car) {
    json.Key("result");
    if (!car || !car->HasResult()) {
        json.Null();
        return;
    }
    json.BeginObject();
    // A missing label gives an empty text, and the coins are still reported.
    json.Key("multiplierText").String(car->textMultiplerTotal ? car->textMultiplerTotal->text : "");
    json.Key("coins").Int(car->CountSlices());
    json.EndObject();
}

}  // namespace

void AppendCarState(JsonWriter& json, HeadlessRunner& runner) {
    platform::World& world = runner.Engine().GetWorld();
    const car::CarBehaviour* car = world.FindInstance<car::CarBehaviour>();
    const flow::LevelManager* level = world.FindInstance<flow::LevelManager>();
    const stacking::StackManager* stack = world.FindInstance<stacking::StackManager>();
    AppendCar(json, car);
    AppendRoad(json, level);
    AppendLaunched(json, car, stack);
    AppendResult(json, car);
}

}  // namespace app
