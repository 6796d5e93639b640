#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/autoplay/BoostRhythm.h"
#include "app/autoplay/Finger.h"
#include "app/autoplay/LevelReport.h"
#include "app/autoplay/PlayerDice.h"
#include "app/autoplay/RoadSteering.h"
#include "app/autoplay/Skill.h"
#include "app/autoplay/SweepTiming.h"
#include "app/autoplay/UpgradePolicy.h"
#include "platform/Handle.h"
#include "platform/Ref.h"
#include "platform/Vec2.h"

namespace platform {
class Button;
}
namespace car {
class CarBehaviour;
}
namespace flow {
class GameManager;
class LevelManager;
}  // namespace flow
namespace stacking {
class SliceBehaviour;
class StackManager;
}  // namespace stacking

namespace app {

class HeadlessRunner;

struct AutoPlayOptions {
    Skill skill = Skill::Perfect;
    // Boost taps per second, at most 30 (a tap is one frame down and one up at 60 frames per
    // second).
    float tapsPerSecond = 8.0f;
    // Seeds the player's own errors; the game keeps the runner's seed.
    uint64_t seed = 1;
    // After this many levels the player comes back the next day: the date moves on and the
    // app starts again. 0 keeps one day.
    int levelsPerDay = 5;
    UpgradePolicy upgrades = UpgradePolicy::Cheapest;
    // Frames one level, with what follows its win, may take before the player gives up.
    int frameBudget = 30 * 60 * 60;
};

// A built-in player for the whole game, through the same touches a person makes: fingers on
// the engine's touch screen for the stacking, the ride and the boost, and taps on the centre
// of buttons for everything else, so a covered or switched-off button does not react. It
// reads the game only through public state (panels, the sweeping wave, the road, the store)
// and its live tunables, so it keeps playing when sizes and speeds are retuned.
//
// Around the levels it takes the daily reward when one waits, opens every chest it can when
// the chest room opens, and on the title screen buys the cheapest upgrade it can afford, one
// per visit, unless its options hold the upgrades; after a win it goes back to the title when
// it holds 3 keys, can afford an upgrade it would buy or a new day is due, and straight to the
// next level otherwise.
class AutoPlayer {
public:
    AutoPlayer(HeadlessRunner& runner, const AutoPlayOptions& options);

    // Plays on from wherever the game stands until one more level is won and what follows
    // the win is done, stopping just before the next level would start. False, with `error`
    // set, when the frame budget runs out first.
    bool PlayLevel(LevelReport& report, std::string& error);

    // Runs after every frame the player runs, for tests that watch the game between frames.
    void SetFrameObserver(std::function<void()> observer) { observer_ = std::move(observer); }

private:
    enum class Intent { Wait, Press, TapWorld, Steer, Lift, NewDay, StartNext };
    struct Decision {
        Intent intent = Intent::Wait;
        platform::Button* button = nullptr;
        float steerX = 0.0f;
    };

    void Refresh();
    void Forget();
    Decision Decide();
    Decision DecidePlay();
    Decision DecideTitle();
    Decision DecideChests();
    // The operation of the upgrade the player would buy now, with its store key and price:
    // the cheapest the coins cover, or null when none or when the upgrades are held.
    const char* AffordableUpgrade(std::string_view& key, int32_t& price) const;
    void Carry(const Decision& decision);
    void Press(platform::Button& button);
    platform::Vec2 WorldPoint() const;
    float FingerXFor(float worldX) const;

    void Observe();
    void ObservePlay();
    void WatchRide();
    void StartReport();
    void FinishReport(LevelReport& report);

    HeadlessRunner& runner_;
    AutoPlayOptions options_;
    SkillTraits traits_;
    PlayerDice dice_;
    Finger finger_;
    SweepTiming sweep_;
    RoadSteering steering_;
    BoostRhythm rhythm_;
    std::function<void()> observer_;

    platform::Ref<flow::GameManager> game_;
    flow::LevelManager* level_ = nullptr;
    stacking::StackManager* stack_ = nullptr;
    car::CarBehaviour* car_ = nullptr;

    double now_ = 0.0;
    int levelsWon_ = 0;
    int levelFrames_ = 0;
    int pauseFrames_ = 0;
    LevelReport report_;
    bool playing_ = false;
    bool won_ = false;
    bool dayDue_ = false;
    bool boughtOnThisVisit_ = false;
    // Bookkeeping of the level in play.
    int playStart_ = 0;
    int baseSlices_ = 0;
    bool sweepCounted_ = false;
    bool rideWatched_ = false;
    bool launchCounted_ = false;
    bool resultCounted_ = false;
    std::vector<platform::ObjectHandle> riding_;
    std::vector<platform::ObjectHandle> ridingNow_;
    platform::ObjectHandle roadKey_;
    platform::ObjectHandle roadKeyPart_;
    // What a press is waiting to show in the store.
    std::string_view pendingUpgrade_;
    int32_t pendingLevel_ = 0;
    int32_t pendingPrice_ = 0;
    bool pendingDaily_ = false;
    int32_t keysBefore_ = 0;
};

}  // namespace app
