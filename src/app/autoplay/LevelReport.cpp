/*
 * Turns results into single lines of JSON: LevelLine writes one report, while RunTotals::Add folds
 * reports into sums that SummaryLine prints with the run's settings. Fields are listed by hand in
 * each place, so a new counter has to be added to the sums and to both lines.
 */
#include "app/autoplay/LevelReport.h"

#include "app/JsonWriter.h"

namespace app {

namespace {

// Writes into the object the caller has open, which gives both lines the same keys for the store.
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

void RunTotals::Add(const LevelReport& r) {
    ++levels;
    dealt += r.dealt;
    stacked += r.stacked;
    rejected += r.rejected;
    pickedUp += r.pickedUp;
    knockedOff += r.knockedOff;
    launched += r.launched;
    coinsWon += r.coinsWon;
    keysPickedUp += r.keysPickedUp;
    chestsOpened += r.chestsOpened;
    dailyRewards += r.dailyRewards;
    spent += r.spent;
    playFrames += r.playFrames;
    frames += r.frames;
    // Store values are balances and must not be summed: 50 coins after one level and 80 after the
    // next end at 80, not 130.
    last = r;
}

std::string SummaryLine(const RunTotals& total, const char* skill, float tapsPerSecond,
                        uint64_t seed) {
    JsonWriter json;
    json.BeginObject();
    json.Key("summary").BeginObject();
    json.Key("levels").Int(total.levels);
    json.Key("skill").String(skill);
    json.Key("tapRate").Number(tapsPerSecond);
    // The cast is to a signed number, so a seed of 2^63 or more comes out negative.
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
    // Before any level is added, last holds only defaults, so the store is left out rather than
    // shown as zeros.
    if (total.levels > 0) {
        AppendStore(json, total.last);
        json.Key("finalLevel").Int(total.last.level);
    }
    json.Key("playFrames").Int(total.playFrames);
    json.Key("frames").Int(total.frames);
    json.EndObject();
    json.EndObject();
    return json.Text();
}

}  // namespace app
