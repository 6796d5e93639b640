#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// What one level played by the built-in player came to: the level itself, then what the
// player did after the win (chests, the daily reward, a purchase) up to the start of the next.
struct LevelReport {
    // The stored level number while it was played.
    int32_t level = 0;
    // Slices the stacking dealt, dropped onto the burger, and thrown off by a rejected drop.
    int dealt = 0;
    int stacked = 0;
    int rejected = 0;
    // Slices the ride added from pick-ups and lost to obstacles.
    int pickedUp = 0;
    int knockedOff = 0;
    // Slices launched at the finish, the bread top and the base included.
    int launched = 0;
    // The multiplier shown at the win: 1 plus a fifth per zone the farthest slice passed.
    float multiplier = 1.0f;
    int32_t coinsWon = 0;
    // Keys taken on the road during the level.
    int keysPickedUp = 0;
    // Chests opened and daily rewards taken since the last level.
    int chestsOpened = 0;
    int dailyRewards = 0;
    // Upgrades bought on the title screen since the last level ("Power", "Score",
    // "Ingredients"), and what they cost together.
    std::vector<std::string> bought;
    int32_t spent = 0;
    // The store once the level and its aftermath were over.
    int32_t coins = 0;
    int32_t keys = 0;
    int32_t power = 0;
    int32_t score = 0;
    int32_t ingredients = 0;
    // Frames from the start of play to the win panel, and for the whole level with its
    // aftermath.
    int playFrames = 0;
    int frames = 0;
};

// A run of levels added up as it is played, so that a run of any length holds one of these
// rather than every level's report. The sums are 64-bit: a million levels of an hour's frames
// each still fit.
struct RunTotals {
    int64_t levels = 0;
    int64_t dealt = 0;
    int64_t stacked = 0;
    int64_t rejected = 0;
    int64_t pickedUp = 0;
    int64_t knockedOff = 0;
    int64_t launched = 0;
    int64_t coinsWon = 0;
    int64_t keysPickedUp = 0;
    int64_t chestsOpened = 0;
    int64_t dailyRewards = 0;
    int64_t spent = 0;
    int64_t playFrames = 0;
    int64_t frames = 0;
    // The latest level added, for the store at the end.
    LevelReport last;

    void Add(const LevelReport& report);
};

// One line of JSON for a level.
std::string LevelLine(const LevelReport& report);
// The closing line for a run of levels: totals, and the store at the end.
std::string SummaryLine(const RunTotals& totals, const char* skill, float tapsPerSecond,
                        uint64_t seed);

}  // namespace app
