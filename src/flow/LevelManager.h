#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "flow/RoadBuilder.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace car {
class CarBehaviour;
}
namespace feedback {
class CoinExplosionBehaviour;
}
namespace rewards {
class DailyRewardManager;
}
namespace stacking {
class StackManager;
}

namespace flow {

class BoosterBehaviour;
class GameManager;

// The level's progress, head-up counters and upgrades, and the road the car drives.
//
// Progress has no copy in memory: every Get reads the store and every change writes it at
// once. Coins and keys change only through UpdateCoins and UpdateKeys. A reward paid "with
// explosion" is stored at once, in the same frame as whatever it pays for (a win's level, a
// chest's key, a day's date), so closing the app while it flies loses nothing; its flying icons
// only carry the counters on screen up to the stored balance as they land, while the input
// blocker covers the interface until the last flying coin is in.
//
// Stored values are read into the range the game's own operations keep (no negative counts, at
// most 3 keys and kMaxIngredients), and every change saturates at the ends of the 32-bit range, so
// a store edited by hand cannot make anything overflow.
//
// The road is built only once play has started: StartCurrentLevel chooses which road parts
// will carry an object, and from then on every frame tick builds ahead of the car and removes
// what it left behind (see RoadBuilder).
class LevelManager : public platform::Component {
public:
    platform::Ref<GameManager> gameManager;
    // Its slice templates are also the road's slice pick-ups.
    platform::Ref<stacking::StackManager> stackManager;
    // The road is built around its world position, read every frame.
    platform::Ref<car::CarBehaviour> car;
    // The road parts, what they carry and the finish road; the scene fills its templates,
    // the authored start (lastRoadPart) and the finish road.
    RoadBuilder road;
    platform::Ref<rewards::DailyRewardManager> dailyReward;
    platform::Ref<BoosterBehaviour> boosterIngredients;
    platform::Ref<BoosterBehaviour> boosterPower;
    platform::Ref<BoosterBehaviour> boosterScore;
    // One flying coin; its root carries a CoinExplosionBehaviour. Created under
    // parentCoinExplosion, it flies to destinationCoinExplosion, the coin counter icon.
    platform::Template coinExplosionUITemplate;
    platform::ObjectHandle parentCoinExplosion;
    platform::ObjectHandle destinationCoinExplosion;
    // The same for keys; the root carries a KeyExplosionBehaviour.
    platform::Template keyExplosionUITemplate;
    platform::ObjectHandle parentKeyExplosion;
    platform::ObjectHandle destinationKeyExplosion;
    // Covers the interface and takes every touch while coins fly.
    platform::Ref<platform::Image> imgblockInput;
    // The sprite of a held key.
    std::string keyWon;
    // The head-up key icons 0 to 2.
    std::array<platform::Ref<platform::Image>, 3> keysCanvas;
    platform::Ref<platform::TextLabel> textLevel;
    // "+N" while a coin reward is paid out.
    platform::Ref<platform::TextLabel> textWonCoins;
    // Every label showing the coin balance.
    std::vector<platform::Ref<platform::TextLabel>> textCoins;

    // Coins a flying coin carries; a reward is split into such packets and one remainder
    // (47: 10, 10, 10, 10, 7)...
    static constexpr int32_t kCoinsPerIcon = 10;
    // ...into at most this many icons: a bigger reward shares itself out evenly among them
    // (1507: seven of 31 and 43 of 30), so a huge win costs no more frames than a big one.
    static constexpr int32_t kMaxCoinIcons = 50;
    static constexpr int32_t kMaxKeys = 3;
    // The "Ingredients" upgrade stops here, at 110 slices a level: the burger's physics and the
    // frame's cost grow with every slice, and the game's frame-cost targets end here (a level of
    // 200 slices already simulates no faster than it plays). It is reached after 54,500 coins
    // of purchases; a store edited higher reads as this.
    static constexpr int32_t kMaxIngredients = 100;

    // Fills the level label, coin labels, key icons and upgrade buttons from the store, and
    // prepares the daily-reward calendar. Once per scene life, from the game manager's
    // creation.
    void InitCurrentLevel();
    // Starts the level's play: chooses the road parts that will carry an object, then starts
    // the stacking sweep.
    void StartCurrentLevel();

    // Adds wonCoins to the stored balance at once (negative for a purchase), kept between 0 and
    // the largest 32-bit value. With isExplosionWait the coin labels hold back what the flying
    // coins carry, "+wonCoins" shows and the coins fly (an amount of 0 or less sends none);
    // otherwise the labels show the new balance.
    void UpdateCoins(int32_t wonCoins, bool isExplosionWait);
    // Stores held + wonKeys, kept between 0 and 3, at once. With isExplosionWait one flying key
    // carries the whole amount to the key icons; otherwise they light at once (icons are never
    // darkened here).
    void UpdateKeys(int32_t wonKeys, bool isExplosionWait);
    // Called by a flying coin on arrival: forgets and destroys it, lets the coin labels rise by
    // its value, pulses on the scene's first arrival and every fourth after it (while the stored
    // "Vibration" is exactly 1), and drops the blocker once no coin is flying.
    void DestroyExplosionCoin(feedback::CoinExplosionBehaviour& coinExplosion);
    // Called by a flying key on arrival: the key icons light up to what it carries.
    void LandExplosionKey(int32_t valueKeys);

    // Buy one level of an upgrade for BoosterBehaviour::PriceFor(level); a balance below the
    // price, or an upgrade at its maximum, makes it do nothing at all.
    void UpPower();
    void UpScore();
    void UpIngredients();

    int32_t GetCurrentLevel() const;
    int32_t GetCoins() const;
    int32_t GetKeys() const;
    int32_t GetPower() const;
    int32_t GetScore() const;
    int32_t GetIngredients() const;
    // "Level" + 1; only the win calls it.
    void UpCurrentLevel();

    // Flying coins not yet arrived.
    std::size_t FlyingCoinCount() const { return coinExplosions_.size(); }
    // What the counters show: the stored values less what is still flying to them.
    int32_t GetCoinsShown() const;
    int32_t GetKeysShown() const { return keysShown_; }

protected:
    // One step of road building (once play has started), then the counter icons shrink back
    // towards their size after an arrival bumped them, at 1 scale unit per second.
    void OnTick() override;

private:
    void BuyUpgrade(std::string_view key, const platform::Ref<BoosterBehaviour>& booster,
                    int32_t maxLevel);
    void RefreshCoinLabels();
    void LightKeyIcons(int32_t keysHeld);
    void SpawnFlyingCoin(int32_t value);
    int32_t Read(std::string_view key) const;
    void Write(std::string_view key, int32_t value);
    void RepairStoredRanges();

    int32_t currentIdVibration_ = 0;
    int32_t keysShown_ = 0;
    std::vector<platform::Ref<feedback::CoinExplosionBehaviour>> coinExplosions_;
};

}  // namespace flow
