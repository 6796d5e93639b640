/*
 * Keeps the player's progress in the preference store and drives what the screen shows of it.
 * Changes are stored before an icon flies, so the shown numbers are worked out apart: coins as the
 * balance less what is still in flight, keys as a separate count raised on landing. A flying coin
 * is listed in coinExplosions_ until DestroyExplosionCoin takes it out on arrival.
 * InitCurrentLevel has to run first, as it repairs the stored values and sets the starting key
 * count. Each tick advances the road and shrinks bumped icons.
 */
#include "flow/LevelManager.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "car/CarBehaviour.h"
#include "feedback/CoinExplosionBehaviour.h"
#include "feedback/KeyExplosionBehaviour.h"
#include "flow/BoosterBehaviour.h"
#include "flow/GameManager.h"
#include "flow/ProgressKeys.h"
#include "platform/Engine.h"
#include "platform/NumberText.h"
#include "platform/PreferenceStore.h"
#include "platform/Random.h"
#include "platform/SaturatingMath.h"
#include "platform/World.h"
#include "rewards/DailyRewardManager.h"
#include "stacking/StackManager.h"

namespace flow {

namespace {

// A counter icon bumped by an arrival shrinks back by this much scale per second.
constexpr float kBumpDecayPerSecond = 1.0f;

// Only x decides when to stop, which suits an icon scaled evenly on all axes. A step that would
// pass 1 ends at exactly 1, for example from 1.01 with a 0.016 s frame.
void ShrinkTowardsOne(const platform::ObjectHandle& icon, float deltaTime) {
    if (!icon) {
        return;
    }
    platform::Transform& t = icon->GetTransform();
    if (t.LocalScale().x <= 1.0f) {
        return;
    }
    const platform::Vec3 shrunk =
        t.LocalScale() - platform::Vec3::One() * (kBumpDecayPerSecond * deltaTime);
    t.SetLocalScale(shrunk.x < 1.0f ? platform::Vec3::One() : shrunk);
}

// The counters this class keeps. Each holds what the game's own operations can make of it: no
// negative count, at most 3 keys and kMaxIngredients.
constexpr std::string_view kCounters[] = {keys::kLevel, keys::kCoins, keys::kKeys,
                                          keys::kPower, keys::kScore, keys::kIngredients};

int32_t MostOf(std::string_view key) {
    if (key == keys::kKeys) {
        return LevelManager::kMaxKeys;
    }
    if (key == keys::kIngredients) {
        return LevelManager::kMaxIngredients;
    }
    return std::numeric_limits<int32_t>::max();
}

// A stored -5 reads as 0, and 7 stored keys read as 3.
int32_t InRange(std::string_view key, int32_t stored) {
    return std::clamp(stored, 0, MostOf(key));
}

}  // namespace

int32_t LevelManager::Read(std::string_view key) const {
    return InRange(key, GetEngine().GetStore().ReadInt(key));
}

void LevelManager::Write(std::string_view key, int32_t value) {
    GetEngine().GetStore().WriteInt(key, value);
}

int32_t LevelManager::GetCurrentLevel() const {
    return Read(keys::kLevel);
}
int32_t LevelManager::GetCoins() const {
    return Read(keys::kCoins);
}
int32_t LevelManager::GetKeys() const {
    return Read(keys::kKeys);
}
int32_t LevelManager::GetPower() const {
    return Read(keys::kPower);
}
int32_t LevelManager::GetScore() const {
    return Read(keys::kScore);
}
int32_t LevelManager::GetIngredients() const {
    return Read(keys::kIngredients);
}

void LevelManager::UpCurrentLevel() {
    Write(keys::kLevel, platform::SaturatingAdd(GetCurrentLevel(), 1));
}

void LevelManager::RepairStoredRanges() {
    platform::PreferenceStore& store = GetEngine().GetStore();
    for (std::string_view key : kCounters) {
        const int32_t stored = store.ReadInt(key);
        // A value already in range is left alone, so a second run writes and logs nothing.
        if (stored != InRange(key, stored)) {
            std::fprintf(stderr,
                         "progress: \"%.*s\" held %d, which the game never stores; it is now %d\n",
                         static_cast<int>(key.size()), key.data(), static_cast<int>(stored),
                         static_cast<int>(InRange(key, stored)));
            store.WriteInt(key, InRange(key, stored));
        }
    }
}

void LevelManager::InitCurrentLevel() {
    // Once, so that what the counters show and what the next change stores agree.
    RepairStoredRanges();
    // Gives LandExplosionKey its starting count; keys still flying when the scene was reloaded
    // appear here as already landed.
    keysShown_ = GetKeys();
    if (textLevel) {
        textLevel->text = "Level " + platform::IntToText(GetCurrentLevel());
    }
    RefreshCoinLabels();
    LightKeyIcons(keysShown_);
    if (boosterPower) {
        boosterPower->UpdateBooster(GetPower());
    }
    if (boosterScore) {
        boosterScore->UpdateBooster(GetScore());
    }
    if (boosterIngredients) {
        boosterIngredients->UpdateBooster(GetIngredients());
    }
    if (dailyReward) {
        dailyReward->InitDailyReward();
    }
}

void LevelManager::StartCurrentLevel() {
    road.PlaceObjectsRoad(GetEngine().GetRandom());
    if (stackManager) {
        stackManager->StartMoveSlices();
    }
}

void LevelManager::UpdateCoins(int32_t wonCoins, bool isExplosionWait) {
    // SaturatingAdd stops at the 32-bit ends and InRange then lifts a negative result to 0, so a
    // charge above the balance would leave 0, not a debt.
    Write(keys::kCoins, InRange(keys::kCoins, platform::SaturatingAdd(GetCoins(), wonCoins)));
    if (!isExplosionWait) {
        RefreshCoinLabels();
        return;
    }
    if (textWonCoins) {
        textWonCoins->text = "+" + platform::IntToText(wonCoins);
    }
    // Above 500 coins the amount is shared over 50 icons: 523 gives a share of 10 with 23 left, so
    // 23 icons carry 11 and 27 carry 10. Exactly 500 takes the other branch and makes 50 full
    // packets.
    if (wonCoins > int64_t{kCoinsPerIcon} * kMaxCoinIcons) {
        const int32_t share = wonCoins / kMaxCoinIcons;
        const int32_t left = wonCoins % kMaxCoinIcons;
        for (int32_t i = 0; i < kMaxCoinIcons; ++i) {
            SpawnFlyingCoin(share + (i < left ? 1 : 0));
        }
    } else {
        int32_t remaining = wonCoins;
        while (remaining >= kCoinsPerIcon) {
            SpawnFlyingCoin(kCoinsPerIcon);
            remaining -= kCoinsPerIcon;
        }
        if (remaining > 0) {
            SpawnFlyingCoin(remaining);
        }
    }
    // Held back until they land: the balance is already stored.
    RefreshCoinLabels();
    // Shown only while a coin flies, so a reward of nothing cannot leave the screen blocked.
    if (imgblockInput && !coinExplosions_.empty()) {
        imgblockInput->Object().SetActive(true);
    }
}

void LevelManager::SpawnFlyingCoin(int32_t value) {
    if (!coinExplosionUITemplate) {
        return;
    }
    platform::SceneObject& icon =
        GetEngine().GetWorld().Instantiate(coinExplosionUITemplate, parentCoinExplosion.Get());
    auto* coin = icon.GetComponent<feedback::CoinExplosionBehaviour>();
    // An icon without the behaviour could never report its arrival, so it is destroyed and kept
    // off the list; its value then counts as already shown.
    if (!coin) {
        GetEngine().GetWorld().Destroy(icon);
        return;
    }
    coin->InitExplosionCoin(*this, value, destinationCoinExplosion);
    coinExplosions_.push_back(coin);
}

void LevelManager::UpdateKeys(int32_t wonKeys, bool isExplosionWait) {
    Write(keys::kKeys, InRange(keys::kKeys, platform::SaturatingAdd(GetKeys(), wonKeys)));
    if (!isExplosionWait) {
        // Landing directly updates keysShown_ as well as the icons; a negative amount lowers the
        // count while lit icons stay lit.
        LandExplosionKey(wonKeys);
        return;
    }
    platform::SceneObject* icon = nullptr;
    if (keyExplosionUITemplate) {
        icon =
            &GetEngine().GetWorld().Instantiate(keyExplosionUITemplate, parentKeyExplosion.Get());
    }
    if (auto* key = icon ? icon->GetComponent<feedback::KeyExplosionBehaviour>() : nullptr) {
        key->InitExplosionKey(*this, wonKeys, destinationKeyExplosion);
        return;
    }
    if (icon) {
        GetEngine().GetWorld().Destroy(*icon);
    }
    // Nothing to fly: the icons show the keys at once rather than never.
    LandExplosionKey(wonKeys);
}

// With 3 keys stored and 2 shown, a landing of 2 ends at 3.
void LevelManager::LandExplosionKey(int32_t valueKeys) {
    // Never above what is stored: a key spent while another flew is not shown twice.
    keysShown_ = std::clamp(platform::SaturatingAdd(keysShown_, valueKeys), 0, GetKeys());
    LightKeyIcons(keysShown_);
}

int32_t LevelManager::GetCoinsShown() const {
    int64_t flying = 0;
    for (const platform::Ref<feedback::CoinExplosionBehaviour>& coin : coinExplosions_) {
        // A coin whose object is gone holds nothing back, so its value appears at the next label
        // refresh.
        if (coin) {
            flying += coin->ValueCoins();
        }
    }
    // The sum is taken in 64 bits, and the floor at 0 covers a purchase made while coins fly: a
    // balance of 20 with 30 in flight shows 0.
    return static_cast<int32_t>(std::max<int64_t>(GetCoins() - flying, 0));
}

void LevelManager::DestroyExplosionCoin(feedback::CoinExplosionBehaviour& coinExplosion) {
    const platform::Ref<feedback::CoinExplosionBehaviour> arrived(&coinExplosion);
    std::erase_if(coinExplosions_, [&](const platform::Ref<feedback::CoinExplosionBehaviour>& c) {
        // A coin destroyed some other way (its parent went) no longer holds the blocker up.
        return !c || c == arrived;
    });
    // Must follow the erase: GetCoinsShown subtracts whatever is still listed, so refreshing
    // earlier would leave the arrived coin's value out.
    RefreshCoinLabels();
    if (currentIdVibration_ == 0 && GetEngine().GetStore().ReadInt(keys::kVibration) == 1) {
        GetEngine().GetHaptics().Pulse(platform::HapticPulse::Short);
    }
    // Runs 0, 1, 2, 3, 0 and advances even with vibration off, so after switching it on up to
    // three arrivals may pass without a pulse.
    currentIdVibration_ = (currentIdVibration_ + 1) % 4;
    if (coinExplosions_.empty() && imgblockInput) {
        imgblockInput->Object().SetActive(false);
    }
    GetEngine().GetWorld().Destroy(coinExplosion.Object());
}

void LevelManager::UpPower() {
    BuyUpgrade(keys::kPower, boosterPower, MostOf(keys::kPower));
}
void LevelManager::UpScore() {
    BuyUpgrade(keys::kScore, boosterScore, MostOf(keys::kScore));
}
void LevelManager::UpIngredients() {
    BuyUpgrade(keys::kIngredients, boosterIngredients, MostOf(keys::kIngredients));
}

void LevelManager::BuyUpgrade(std::string_view key, const platform::Ref<BoosterBehaviour>& booster,
                              int32_t maxLevel) {
    const int32_t level = Read(key);
    // At level 3 the price is 80: with 95 coins the level becomes 4 and 15 coins stay.
    const int32_t price = BoosterBehaviour::PriceFor(level);
    // At its maximum there is nothing left to sell.
    if (GetCoins() < price || level >= maxLevel) {
        return;
    }
    if (gameManager) {
        gameManager->PulseIfVibration(platform::HapticPulse::Short);
    }
    // Adding 1 cannot overflow, because the check above has returned for a level at maxLevel,
    // which is itself at most the largest 32-bit value.
    Write(key, level + 1);
    if (booster) {
        booster->UpdateBooster(level + 1);
    }
    UpdateCoins(-price, false);
}

void LevelManager::RefreshCoinLabels() {
    const std::string shown = platform::IntToText(GetCoinsShown());
    for (const platform::Ref<platform::TextLabel>& label : textCoins) {
        if (label) {
            label->text = shown;
        }
    }
}

void LevelManager::LightKeyIcons(int32_t keysHeld) {
    // The cap keeps the index inside the three icon slots; a count of 0 lights none.
    const int32_t lit = std::min(keysHeld, kMaxKeys);
    for (int32_t i = 0; i < lit; ++i) {
        if (const platform::Ref<platform::Image>& icon = keysCanvas[static_cast<std::size_t>(i)]) {
            icon->sprite = keyWon;
        }
    }
}

void LevelManager::OnTick() {
    if (car) {
        // Takes the place of the slice templates when no stack manager is set, so road building
        // goes on; being static, it is built only once.
        static const std::vector<platform::Template> kNoSlices;
        road.ManageRoad(GetEngine(), car->GetTransform().Position(),
                        stackManager ? stackManager->slicesTemplates : kNoSlices);
    }
    const float dt = GetEngine().GetTime().DeltaTime();
    ShrinkTowardsOne(destinationKeyExplosion, dt);
    ShrinkTowardsOne(destinationCoinExplosion, dt);
}

}  // namespace flow
