/*
 * Assembles the whole state line: StateJson opens one object, runs the sections of kSections on
 * the same writer, closes the object and returns the text. Each section must close what it opens
 * and leave the top-level object open, because the next one goes on writing where it stopped.
 */
#include "app/StateJson.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "app/CarState.h"
#include "app/FlowState.h"
#include "app/JsonWriter.h"
#include "app/StackingState.h"
#include "platform/NumberText.h"
#include "platform/World.h"
#include "platform/ui/TextLabel.h"

namespace app {

namespace {

// Array order is member order in the line. Nothing checks for repeated names, so a new section
// needs top-level keys the others do not use.
constexpr StateSection kSections[] = {
    AppendEngineState,
    AppendFlowState,
    AppendStackingState,
    AppendCarState,
};

void AppendLabels(JsonWriter& json, platform::World& world) {
    std::vector<platform::SceneObject*> roots;
    world.Roots(roots);
    std::vector<platform::TextLabel*> labels;
    for (platform::SceneObject* root : roots) {
        root->GetComponentsInChildren<platform::TextLabel>(labels);
    }
    std::unordered_map<std::string, int> seen;
    json.Key("labels").BeginObject();
    for (const platform::TextLabel* label : labels) {
        // Skipped before counting, so suffixes depend on what is enabled: of two labels named
        // "Score" the second is "Score#2", but plain "Score" while the first is disabled.
        if (!label->Enabled()) {
            continue;
        }
        const std::string& name = label->Object().Name();
        const int count = ++seen[name];
        json.Key(count == 1 ? name : name + "#" + platform::IntToText(count)).String(label->text);
    }
    json.EndObject();
}

}  // namespace

void AppendEngineState(JsonWriter& json, HeadlessRunner& runner) {
    platform::Engine& engine = runner.Engine();
    json.Key("scene").String(engine.ActiveSceneName());
    json.Key("frame").Int(static_cast<int64_t>(engine.GetTime().FrameCount()));
    json.Key("objects").Int(static_cast<int64_t>(engine.GetWorld().ObjectCount()));
    json.Key("haptics").BeginObject();
    json.Key("short").Int(runner.Haptics().ShortCount());
    json.Key("pop").Int(runner.Haptics().PopCount());
    json.EndObject();
    json.Key("volume").Number(engine.AudioVolume());
    json.Key("sounds").BeginObject();
    // The map is sorted by sound name, so the order does not depend on which sound played first.
    for (const auto& [sound, plays] : runner.SoundPlays()) {
        json.Key(sound).Int(plays);
    }
    json.EndObject();
    AppendLabels(json, engine.GetWorld());
}

std::string StateJson(HeadlessRunner& runner) {
    JsonWriter json;
    json.BeginObject();
    for (StateSection section : kSections) {
        section(json, runner);
    }
    json.EndObject();
    return json.Text();
}

}  // namespace app
