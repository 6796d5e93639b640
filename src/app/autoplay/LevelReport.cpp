#include "app/autoplay/LevelReport.h"

#include "app/JsonWriter.h"

namespace app {

namespace {

void AppendStore(JsonWriter& json, const LevelReport& r) {
    json.Key("coins").Int(r.coins);
    json.Key("keys").Int(r.keys);
    json.Key("upgrades").BeginObject();
    json.Key("Power").Int(r.power);
    json.Key("Score").Int(r.score);
    json.Key("Ingredients").Int(r.ingredients);
    json.EndObject();
}

}  // namespace

std::string LevelLine(const LevelReport& r) {
    JsonWriter json;
    json.BeginObject();
    json.Key("level").Int(r.level);
    json.Key("dealt").Int(r.dealt);
    json.Key("stacked").Int(r.stacked);
    json.Key("rejected").Int(r.rejected);
    json.Key("pickedUp").Int(r.pickedUp);
    json.Key("knockedOff").Int(r.knockedOff);
    json.Key("launched").Int(r.launched);
    json.Key("multiplier").Number(r.multiplier);
    json.Key("coinsWon").Int(r.coinsWon);
    json.Key("keysPickedUp").Int(r.keysPickedUp);
    json.Key("chestsOpened").Int(r.chestsOpened);
    json.Key("dailyRewards").Int(r.dailyRewards);
    json.Key("bought").BeginArray();
    for (const std::string& upgrade : r.bought) {
        json.String(upgrade);
    }
    json.EndArray();
    json.Key("spent").Int(r.spent);
    AppendStore(json, r);
    json.Key("playFrames").Int(r.playFrames);
    json.Key("frames").Int(r.frames);
    json.EndObject();
    return json.Text();
}

std::string SummaryLine(const std::vector<LevelReport>& levels, const char* skill,
                        float tapsPerSecond, uint64_t seed) {
    LevelReport total;
    for (const LevelReport& r : levels) {
        total.dealt += r.dealt;
        total.stacked += r.stacked;
        total.rejected += r.rejected;
        total.pickedUp += r.pickedUp;
        total.knockedOff += r.knockedOff;
        total.launched += r.launched;
        total.coinsWon += r.coinsWon;
        total.keysPickedUp += r.keysPickedUp;
        total.chestsOpened += r.chestsOpened;
        total.dailyRewards += r.dailyRewards;
        total.spent += r.spent;
        total.playFrames += r.playFrames;
        total.frames += r.frames;
    }
    JsonWriter json;
    json.BeginObject();
    json.Key("summary").BeginObject();
    json.Key("levels").Int(static_cast<int64_t>(levels.size()));
    json.Key("skill").String(skill);
    json.Key("tapRate").Number(tapsPerSecond);
    json.Key("seed").Int(static_cast<int64_t>(seed));
    json.Key("dealt").Int(total.dealt);
    json.Key("stacked").Int(total.stacked);
    json.Key("rejected").Int(total.rejected);
    json.Key("pickedUp").Int(total.pickedUp);
    json.Key("knockedOff").Int(total.knockedOff);
    json.Key("launched").Int(total.launched);
    json.Key("coinsWon").Int(total.coinsWon);
    json.Key("keysPickedUp").Int(total.keysPickedUp);
    json.Key("chestsOpened").Int(total.chestsOpened);
    json.Key("dailyRewards").Int(total.dailyRewards);
    json.Key("spent").Int(total.spent);
    if (!levels.empty()) {
        AppendStore(json, levels.back());
        json.Key("finalLevel").Int(levels.back().level);
    }
    json.Key("playFrames").Int(total.playFrames);
    json.Key("frames").Int(total.frames);
    json.EndObject();
    json.EndObject();
    return json.Text();
}

}  // namespace app
