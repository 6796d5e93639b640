#include "app/StateJson.h"

#include "app/JsonWriter.h"
#include "platform/World.h"

namespace app {

std::string StateJson(HeadlessRunner& runner) {
    platform::Engine& engine = runner.Engine();
    JsonWriter json;
    json.BeginObject();
    json.Key("scene").String(engine.ActiveSceneName());
    json.Key("frame").Int(static_cast<int64_t>(engine.GetTime().FrameCount()));
    json.Key("objects").Int(static_cast<int64_t>(engine.GetWorld().ObjectCount()));
    json.Key("haptics").BeginObject();
    json.Key("short").Int(runner.Haptics().ShortCount());
    json.Key("pop").Int(runner.Haptics().PopCount());
    json.EndObject();
    json.Key("volume").Number(engine.AudioVolume());
    json.EndObject();
    return json.Text();
}

}  // namespace app
