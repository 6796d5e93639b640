/*
 * Plays the game one frame at a time: each turn of PlayLevel's loop reads the game's state,
 * settles on one intent, turns it into a touch, runs a frame and then looks at what changed to
 * fill the report. The Decide methods choose, Carry acts and the Observe methods record. Decisions
 * and observations meet in shared fields: a press notes what it should change, and the report
 * counts it once the game shows that change. Report, finger and pointers outlive a single frame,
 * so the order of the steps in the loop matters.
 */
#include "app/autoplay/AutoPlayer.h"

#include <algorithm>

#include "app/ButtonFinder.h"
#include "app/HeadlessRunner.h"
#include "car/CarBehaviour.h"
#include "feedback/KeyExplosionBehaviour.h"
#include "flow/BoosterBehaviour.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/ProgressKeys.h"
#include "flow/RoadPart.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/TouchScreen.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "rewards/ChestBehaviour.h"
#include "rewards/ChestManager.h"
#include "rewards/DailyRewardManager.h"
#include "stacking/InputManager.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"

namespace app {

namespace {

// Where taps that are meant for the game world land, as fractions of the screen: below the
// head-up counters and above the bottom buttons. Steering holds a little lower, as a thumb.
constexpr float kWorldTapX = 0.5f;
constexpr float kWorldTapY = 0.6f;
constexpr float kSteerY = 0.7f;
constexpr float kMaxTapsPerSecond = 30.0f;
// After pressing a button the player waits this long for the screen to answer (a tap is two
// of them): a second press before then could land on whatever the first one brought up.
constexpr int kFramesAfterPress = 8;

// A null component counts as not showing, so optional panels can be passed straight in.
bool Showing(const platform::Component* component) {
    return component && component->Object().ActiveInHierarchy();
}

bool Pressable(const platform::Button* button) {
    return button && button->interactable && button->Enabled() &&
           button->Object().ActiveInHierarchy();
}

// Counts the entries that still test true, as the list can hold empty ones: three entries with one
// empty give 2.
int AliveCount(const std::vector<platform::Ref<stacking::SliceBehaviour>>& slices) {
    int n = 0;
    for (const auto& slice : slices) {
        n += slice ? 1 : 0;
    }
    return n;
}

}  // namespace

// The lower clamp keeps BoostRhythm from dividing by zero. sweep_, steering_ and rhythm_ take
// traits_ and dice_, so those two must stay declared ahead of them: members are initialised in
// declaration order. The dice are shared, so an extra draw in one place shifts the later draws
// everywhere else for the same seed.
AutoPlayer::AutoPlayer(HeadlessRunner& runner, const AutoPlayOptions& options)
    : runner_(runner),
      options_(options),
      traits_(TraitsOf(options.skill)),
      dice_(options.seed ^ 0x9e3779b97f4a7c15ULL),
      sweep_(traits_, dice_),
      steering_(traits_, dice_),
      rhythm_(std::clamp(options.tapsPerSecond, 0.1f, kMaxTapsPerSecond), traits_.tapRhythmError,
              dice_) {}

// Drops what belongs to the app that was closed. The report, won_ and levelsWon_ stay, because a
// new day falls in the aftermath of a won level whose report is still open.
void AutoPlayer::Forget() {
    game_ = nullptr;
    level_ = nullptr;
    stack_ = nullptr;
    car_ = nullptr;
    riding_.clear();
    ridingNow_.clear();
    roadKey_ = {};
    roadKeyPart_ = {};
    sweep_.Reset();
    steering_.Reset();
}

// The search runs only while the ref is empty. The raw pointers are read again on each call, which
// is why the loop refreshes after a frame before anything uses them.
void AutoPlayer::Refresh() {
    if (!game_) {
        game_ = runner_.Engine().GetWorld().FindInstance<flow::GameManager>();
    }
    // The game scene wires these once per load; a reload brings a new game manager.
    level_ = game_ ? game_->levelManager.Get() : nullptr;
    stack_ = level_ ? level_->stackManager.Get() : nullptr;
    car_ = level_ ? level_->car.Get() : nullptr;
}

bool AutoPlayer::PlayLevel(LevelReport& report, std::string& error) {
    report_ = {};
    levelFrames_ = 0;
    won_ = false;
    Refresh();
    // The last call may have ended with the next level already running. Its report must open
    // before the first decision, as Observe comes only after a frame.
    if (game_ && game_->inGame && !playing_) {
        StartReport();
    }
    for (;;) {
        // Checked before a frame is run, so a call spends at most the budget: by default 108000
        // frames, or 30 minutes of play at 60 frames per second.
        if (levelFrames_ >= options_.frameBudget) {
            error =
                "the level did not end within " + std::to_string(options_.frameBudget) + " frames";
            return false;
        }
        Refresh();
        const Decision decision = Decide();
        // The start button is left unpressed. The next call clears won_, reaches the same decision
        // and then presses it.
        if (decision.intent == Intent::StartNext && won_) {
            FinishReport(report);
            return true;
        }
        // The touch goes down before the frame runs and AfterFrame moves the finger on behind it,
        // so the game gets one frame with a tap down and a later one with it up.
        Carry(decision);
        runner_.Frames(1);
        finger_.AfterFrame(runner_.Engine().GetTouch());
        now_ += HeadlessRunner::kFrameSeconds;
        ++levelFrames_;
        pauseFrames_ = std::max(pauseFrames_ - 1, 0);
        Refresh();
        Observe();
        if (observer_) {
            observer_();
        }
        // Some ways out of the aftermath start the next level at once (the chest room opened
        // from the calendar leaves the marker in place).
        if (won_ && game_ && game_->inGame) {
            FinishReport(report);
            return true;
        }
    }
}

// The order of the checks is the priority: play, then lifting a leftover hold, then waiting, then
// the panels from the calendar to the title. An empty Decision means wait.
AutoPlayer::Decision AutoPlayer::Decide() {
    if (!game_ || !level_) {
        return {};
    }
    if (game_->inGame) {
        boughtOnThisVisit_ = false;
        return DecidePlay();
    }
    // The ride's hold can outlast the play, and a tap is ignored until that finger is up.
    if (finger_.Holding()) {
        return {Intent::Lift};
    }
    if (!finger_.Free() || pauseFrames_ > 0 || game_->IsLoadScene()) {
        return {};
    }
    // Nothing is pressed while rewards fly: the blocker takes every touch until they land.
    platform::World& world = runner_.Engine().GetWorld();
    if (Showing(level_->imgblockInput.Get()) || level_->FlyingCoinCount() > 0 ||
        world.FindInstance<feedback::KeyExplosionBehaviour>()) {
        return {};
    }
    if (const rewards::DailyRewardManager* daily = level_->dailyReward.Get(); Showing(daily)) {
        if (Pressable(daily->openButton.Get())) {
            // Only a note that a claim was tried; Observe counts the reward once the button has
            // gone dead.
            pendingDaily_ = true;
            return {Intent::Press, daily->openButton.Get()};
        }
        return {Intent::Press, FindButton(world, "CloseDailyReward")};
    }
    if (Showing(game_->chestManager.Get())) {
        return DecideChests();
    }
    if (Showing(game_->imageWin.Get())) {
        // Both values are thrown away here: it matters only whether something is affordable. The
        // title screen picks the upgrade afresh.
        std::string_view key;
        int32_t price = 0;
        if (level_->GetKeys() >= flow::LevelManager::kMaxKeys || dayDue_ ||
            AffordableUpgrade(key, price)) {
            return {Intent::Press, FindButton(world, "BackToMenu")};
        }
        return {Intent::StartNext, FindButton(world, "LoadNextLevel")};
    }
    if (Showing(game_->canvasTitleScreen.Get())) {
        return DecideTitle();
    }
    // With no known panel showing, the visit to the title is over. The calendar returns earlier,
    // so opening it from the title does not allow a second purchase.
    boughtOnThisVisit_ = false;
    return {};
}

// The new day comes first because it restarts the app: the reward and the purchase then belong to
// the new date. Starting the next level is what remains when nothing else is left to do.
AutoPlayer::Decision AutoPlayer::DecideTitle() {
    if (dayDue_) {
        return {Intent::NewDay};
    }
    const rewards::DailyRewardManager* daily = level_->dailyReward.Get();
    // The claim button sits on the closed calendar: interactable means a reward waits.
    if (daily && daily->openButton && daily->openButton->interactable) {
        return {Intent::Press, daily->buttonTitleScreen.Get()};
    }
    std::string_view key;
    int32_t price = 0;
    if (!boughtOnThisVisit_) {
        const char* operation = AffordableUpgrade(key, price);
        platform::Button* upgrade =
            operation ? FindButton(runner_.Engine().GetWorld(), operation) : nullptr;
        if (Pressable(upgrade)) {
            // The press uses up the visit's purchase whether or not it works. The level stored
            // before it is kept so that Observe can tell the two apart.
            boughtOnThisVisit_ = true;
            pendingUpgrade_ = key;
            pendingLevel_ = runner_.Store().ReadInt(key);
            pendingPrice_ = price;
            return {Intent::Press, upgrade};
        }
    }
    return {Intent::StartNext, FindButton(runner_.Engine().GetWorld(), "StartGame")};
}

AutoPlayer::Decision AutoPlayer::DecideChests() {
    const rewards::ChestManager& room = *game_->chestManager;
    if (level_->GetKeys() <= 0) {
        return {Intent::Press, room.buttoNextLevel.Get()};
    }
    // Sized by kChestCount, so the room must not list more pressable chests than that.
    platform::Button* closed[rewards::ChestManager::kChestCount] = {};
    int count = 0;
    for (const platform::Ref<rewards::ChestBehaviour>& chest : room.chests) {
        if (chest && Pressable(chest->buttonChest.Get())) {
            closed[count++] = chest->buttonChest.Get();
        }
    }
    // Keys may be left over with no chest to press; this also keeps Pick from being asked for a
    // choice out of none.
    if (count == 0) {
        return {Intent::Press, room.buttoNextLevel.Get()};
    }
    return {Intent::Press, closed[dice_.Pick(count)]};
}

// On null, key and price are left as they were. Price is compared only once a best upgrade exists,
// so the caller's starting value has no effect.
const char* AutoPlayer::AffordableUpgrade(std::string_view& key, int32_t& price) const {
    struct Upgrade {
        std::string_view key;
        const char* operation;
    };
    static constexpr Upgrade kUpgrades[] = {{flow::keys::kPower, "UpPower"},
                                            {flow::keys::kScore, "UpScore"},
                                            {flow::keys::kIngredients, "UpIngredients"}};
    if (options_.upgrades == UpgradePolicy::None) {
        return nullptr;
    }
    const int32_t coins = level_->GetCoins();
    const Upgrade* best = nullptr;
    for (const Upgrade& upgrade : kUpgrades) {
        const int32_t p = flow::BoosterBehaviour::PriceFor(runner_.Store().ReadInt(upgrade.key));
        // The strict comparison lets the earlier entry win a tie: with 100 coins and prices 80, 60
        // and 60, the second replaces the first and the third does not replace the second.
        if (p <= coins && (!best || p < price)) {
            best = &upgrade;
            price = p;
        }
    }
    if (!best) {
        return nullptr;
    }
    key = best->key;
    return best->operation;
}

AutoPlayer::Decision AutoPlayer::DecidePlay() {
    const stacking::InputManager* input = stack_ ? stack_->inputManager.Get() : nullptr;
    if (!input || !car_) {
        return {};
    }
    switch (input->CurrentPhaseType()) {
        case stacking::InputManager::PhaseType::Slices:
            // The finger is checked first, so the timing is asked only when a tap could be carried
            // out.
            if (finger_.Free() && sweep_.ShouldTap(*stack_, now_, HeadlessRunner::kFrameSeconds)) {
                return {Intent::TapWorld};
            }
            return {};
        case stacking::InputManager::PhaseType::PickUp:
            if (car_->IsMove() && (finger_.Free() || finger_.Holding())) {
                return {Intent::Steer, nullptr, steering_.TargetX(*level_, *car_, *stack_)};
            }
            return {};
        case stacking::InputManager::PhaseType::Boost:
            // The hold from the ride is still down, and no boost tap can start before it is
            // lifted.
            if (finger_.Holding()) {
                return {Intent::Lift};
            }
            // The rhythm is asked last because a true answer moves its schedule on; asked while
            // the finger is busy, it would use up a tap that never happens.
            if (car_->IsSpeedUp() && finger_.Free() && rhythm_.ShouldTap(now_)) {
                return {Intent::TapWorld};
            }
            return {};
    }
    return {};
}

void AutoPlayer::Carry(const Decision& decision) {
    platform::TouchScreen& touch = runner_.Engine().GetTouch();
    switch (decision.intent) {
        case Intent::Wait:
            break;
        case Intent::Press:
        case Intent::StartNext:
            // A button that was not found does nothing this frame, and the next turn decides
            // again.
            if (decision.button) {
                Press(*decision.button);
            }
            break;
        case Intent::TapWorld:
            finger_.Tap(touch, WorldPoint());
            break;
        case Intent::Steer:
            finger_.Hold(touch, {FingerXFor(decision.steerX),
                                 kSteerY * static_cast<float>(touch.ScreenHeight())});
            break;
        case Intent::Lift:
            finger_.Lift(touch);
            break;
        case Intent::NewDay:
            // The player closes the game for the night and opens it again the next morning.
            dayDue_ = false;
            // The date must move before the relaunch, so that the app starts up on the new day.
            // The finger and the cached objects are dropped afterwards, since they refer to the
            // app that was closed.
            runner_.Clock().AdvanceDays(1);
            runner_.Relaunch();
            finger_.Forget();
            Forget();
            break;
    }
}

void AutoPlayer::Press(platform::Button& button) {
    platform::TouchScreen& touch = runner_.Engine().GetTouch();
    // Without a centre to tap there is no pause either, so the press is tried again in the next
    // frame.
    if (const std::optional<platform::Vec2> centre = ButtonCentre(button, touch)) {
        finger_.Tap(touch, *centre);
        // The loop takes one off in this same turn, so the earliest next press comes exactly 8
        // frames after this one.
        pauseFrames_ = kFramesAfterPress;
    }
}

platform::Vec2 AutoPlayer::WorldPoint() const {
    const platform::TouchScreen& touch = runner_.Engine().GetTouch();
    return {kWorldTapX * static_cast<float>(touch.ScreenWidth()),
            kWorldTapY * static_cast<float>(touch.ScreenHeight())};
}

float AutoPlayer::FingerXFor(float worldX) const {
    // The car steers to offsetTurn x (2 x / width - 1): invert that for the finger.
    const float width = static_cast<float>(runner_.Engine().GetTouch().ScreenWidth());
    // A turn range of zero or less would break the division, so 1 stands in for it.
    const float reach = car_ && car_->offsetTurn > 0.0f ? car_->offsetTurn : 1.0f;
    // With a width of 1000 and a reach of 2, worldX 1 gives (0.5 + 1) x 0.5 x 1000 = 750, which
    // the car's formula turns back into 1. A worldX of 3 gives 1250 and is held at 999, the last
    // pixel.
    return std::clamp((worldX / reach + 1.0f) * 0.5f * width, 0.0f, width - 1.0f);
}

void AutoPlayer::Observe() {
    if (!game_ || !level_) {
        return;
    }
    // After a win the finished report is still open, so a level starting now must not overwrite
    // it; PlayLevel returns and the next call opens the new one.
    if (game_->inGame && !playing_ && !won_) {
        StartReport();
    }
    if (playing_) {
        ObservePlay();
    }
    if (Showing(game_->chestManager.Get())) {
        const int32_t keys = level_->GetKeys();
        // Each key spent is a chest opened: going from 3 keys to 2 adds 1. A rise in keys adds
        // nothing.
        report_.chestsOpened += std::max(keysBefore_ - keys, 0);
        keysBefore_ = keys;
    } else {
        // Outside the room the baseline follows the store, so it is right in the frame the room
        // opens.
        keysBefore_ = level_->GetKeys();
    }
    // Judged only after the tap has ended, when the game has had its down and its up.
    if (pendingDaily_ && finger_.Free()) {
        pendingDaily_ = false;
        const rewards::DailyRewardManager* daily = level_->dailyReward.Get();
        if (daily && daily->openButton && !daily->openButton->interactable) {
            ++report_.dailyRewards;
        }
    }
    if (!pendingUpgrade_.empty() && finger_.Free()) {
        // Counted only if the stored level rose, so a press the game ignored adds neither an
        // upgrade nor its price.
        if (runner_.Store().ReadInt(pendingUpgrade_) > pendingLevel_) {
            report_.bought.emplace_back(pendingUpgrade_);
            report_.spent += pendingPrice_;
        }
        pendingUpgrade_ = {};
    }
}

void AutoPlayer::StartReport() {
    playing_ = true;
    playStart_ = levelFrames_;
    report_.level = level_->GetCurrentLevel();
    // What is there before any drop, without the slice still sweeping: 3 live slices with 1
    // sweeping make a base of 2.
    baseSlices_ = stack_ ? AliveCount(stack_->allSlices) - AliveCount(stack_->CurrentSlice()) : 0;
    sweepCounted_ = false;
    // Makes the first WatchRide take a snapshot only; handles left from the last level are never
    // compared.
    rideWatched_ = false;
    launchCounted_ = false;
    resultCounted_ = false;
    roadKey_ = {};
    roadKeyPart_ = {};
    sweep_.Reset();
    steering_.Reset();
    rhythm_.Reset();
}

void AutoPlayer::ObservePlay() {
    if (!stack_ || !car_) {
        return;
    }
    // Waits until no slice is sweeping, so none is undecided. With 10 dealt, a base of 2 and 10
    // alive, 8 were stacked and 2 rejected.
    if (!sweepCounted_ && stack_->IsWaitLastSlice() && stack_->CurrentSlice().empty()) {
        sweepCounted_ = true;
        report_.dealt = stack_->CurrentIdSlice();
        report_.stacked = AliveCount(stack_->allSlices) - baseSlices_;
        report_.rejected = report_.dealt - report_.stacked;
    }
    const stacking::InputManager* input = stack_->inputManager.Get();
    // Stops at the launch, so slices that vanish after it do not count as knocked off.
    if (input && input->CurrentPhaseType() != stacking::InputManager::PhaseType::Slices &&
        !launchCounted_) {
        WatchRide();
    }
    if (!launchCounted_ && car_->IsLaunch()) {
        launchCounted_ = true;
        report_.launched = AliveCount(stack_->allSlices);
    }
    if (!resultCounted_ && car_->HasResult()) {
        resultCounted_ = true;
        report_.coinsWon = car_->CountSlices();
        // The farthest slice decides, the first in the list on a tie, as the finish does.
        const stacking::SliceBehaviour* farthest = nullptr;
        for (const auto& slice : stack_->allSlices) {
            if (slice && (!farthest || slice->GetTransform().Position().z >
                                           farthest->GetTransform().Position().z)) {
                farthest = slice.Get();
            }
        }
        // A countMultiplier of 5 gives 2.0; with no slice left it stays at 1.0.
        report_.multiplier =
            1.0f + 0.2f * static_cast<float>(farthest ? farthest->countMultiplier : 0);
    }
    // Comes last, so that a result appearing in the frame in which play ends is still recorded
    // above.
    if (!game_->inGame) {
        playing_ = false;
        report_.playFrames = levelFrames_ - playStart_;
        // Play that ends without the win panel is no win, and PlayLevel carries on.
        won_ = Showing(game_->imageWin.Get());
        if (won_) {
            ++levelsWon_;
            // With 5 levels per day the wins 5, 10 and 15 bring a new day. Zero is tested first,
            // as a remainder by zero is undefined.
            dayDue_ = options_.levelsPerDay > 0 && levelsWon_ % options_.levelsPerDay == 0;
        }
    }
}

void AutoPlayer::WatchRide() {
    // The burger's slices by handle: new ones came from pick-ups, missing ones were knocked off.
    ridingNow_.clear();
    for (const auto& slice : stack_->allSlices) {
        if (slice) {
            ridingNow_.push_back(slice->Object().Handle());
        }
    }
    if (rideWatched_) {
        for (const platform::ObjectHandle& h : ridingNow_) {
            report_.pickedUp += std::find(riding_.begin(), riding_.end(), h) == riding_.end();
        }
        for (const platform::ObjectHandle& h : riding_) {
            report_.knockedOff +=
                std::find(ridingNow_.begin(), ridingNow_.end(), h) == ridingNow_.end();
        }
    }
    rideWatched_ = true;
    // Swapping keeps both buffers, so the next frame can reuse their memory.
    riding_.swap(ridingNow_);
    // A key gone while its road part still stands was taken; a level has one key at most.
    if (roadKey_) {
        return;
    }
    if (roadKeyPart_) {
        ++report_.keysPickedUp;
        // Without this reset the same key would be counted again in the next frame.
        roadKeyPart_ = {};
        return;
    }
    // Repeated each frame until a key is found, so road parts added during the ride are searched
    // too. Only direct children are looked at.
    for (const platform::Ref<flow::RoadPart>& part : level_->road.roadParts) {
        const platform::Transform* t = part ? &part->GetTransform() : nullptr;
        for (std::size_t i = 0; t && i < t->ChildCount(); ++i) {
            if (t->Child(i).Object().CompareTag("KeyObject")) {
                roadKey_ = t->Child(i).Object().Handle();
                roadKeyPart_ = part->Object().Handle();
            }
        }
    }
}

// The store is read here, after chests, reward and purchase, so the coins are what is left once
// all of them are settled.
void AutoPlayer::FinishReport(LevelReport& report) {
    report_.coins = level_->GetCoins();
    report_.keys = level_->GetKeys();
    report_.power = level_->GetPower();
    report_.score = level_->GetScore();
    report_.ingredients = level_->GetIngredients();
    report_.frames = levelFrames_;
    report = report_;
}

}  // namespace app
