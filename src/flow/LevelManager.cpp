#include "flow/LevelManager.h"

#include <algorithm>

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
#include "platform/World.h"
#include "rewards/DailyRewardManager.h"
#include "stacking/StackManager.h"

namespace flow {

namespace {

// A counter icon bumped by an arrival shrinks back by this much scale per second.
constexpr float kBumpDecayPerSecond = 1.0f;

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

}  // namespace

int32_t LevelManager::Read(std::string_view key) const {
    return GetEngine().GetStore().ReadInt(key);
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
    Write(keys::kLevel, GetCurrentLevel() + 1);
}

void LevelManager::InitCurrentLevel() {
    if (textLevel) {
        textLevel->text = "Level " + platform::IntToText(GetCurrentLevel());
    }
    RefreshCoinLabels();
    LightKeyIcons(GetKeys());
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
    if (!isExplosionWait) {
        Write(keys::kCoins, GetCoins() + wonCoins);
        RefreshCoinLabels();
        return;
    }
    if (textWonCoins) {
        textWonCoins->text = "+" + platform::IntToText(wonCoins);
    }
    int32_t remaining = wonCoins;
    while (remaining >= kCoinsPerIcon) {
        SpawnFlyingCoin(kCoinsPerIcon);
        remaining -= kCoinsPerIcon;
    }
    if (remaining > 0) {
        SpawnFlyingCoin(remaining);
    }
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
    if (!coin) {
        GetEngine().GetWorld().Destroy(icon);
        return;
    }
    coin->InitExplosionCoin(*this, value, destinationCoinExplosion);
    coinExplosions_.push_back(coin);
}

void LevelManager::UpdateKeys(int32_t wonKeys, bool isExplosionWait) {
    if (isExplosionWait) {
        if (!keyExplosionUITemplate) {
            return;
        }
        platform::SceneObject& icon =
            GetEngine().GetWorld().Instantiate(keyExplosionUITemplate, parentKeyExplosion.Get());
        if (auto* key = icon.GetComponent<feedback::KeyExplosionBehaviour>()) {
            key->InitExplosionKey(*this, wonKeys, destinationKeyExplosion);
        } else {
            GetEngine().GetWorld().Destroy(icon);
        }
        return;
    }
    // Summed in 64 bits: a huge reward must cap at 3, not wrap around to a negative count.
    const int64_t sum = int64_t{GetKeys()} + wonKeys;
    const int32_t held = static_cast<int32_t>(std::min<int64_t>(sum, kMaxKeys));
    Write(keys::kKeys, held);
    LightKeyIcons(held);
}

void LevelManager::DestroyExplosionCoin(feedback::CoinExplosionBehaviour& coinExplosion) {
    const platform::Ref<feedback::CoinExplosionBehaviour> arrived(&coinExplosion);
    std::erase_if(coinExplosions_, [&](const platform::Ref<feedback::CoinExplosionBehaviour>& c) {
        // A coin destroyed some other way (its parent went) no longer holds the blocker up.
        return !c || c == arrived;
    });
    if (currentIdVibration_ == 0 && Read(keys::kVibration) == 1) {
        GetEngine().GetHaptics().Pulse(platform::HapticPulse::Short);
    }
    currentIdVibration_ = (currentIdVibration_ + 1) % 4;
    if (coinExplosions_.empty() && imgblockInput) {
        imgblockInput->Object().SetActive(false);
    }
    GetEngine().GetWorld().Destroy(coinExplosion.Object());
}

void LevelManager::UpPower() {
    BuyUpgrade(keys::kPower, boosterPower);
}
void LevelManager::UpScore() {
    BuyUpgrade(keys::kScore, boosterScore);
}
void LevelManager::UpIngredients() {
    BuyUpgrade(keys::kIngredients, boosterIngredients);
}

void LevelManager::BuyUpgrade(std::string_view key,
                              const platform::Ref<BoosterBehaviour>& booster) {
    const int32_t level = Read(key);
    const int32_t price = BoosterBehaviour::PriceFor(level);
    if (GetCoins() < price) {
        return;
    }
    if (gameManager) {
        gameManager->PulseIfVibration(platform::HapticPulse::Short);
    }
    Write(key, level + 1);
    if (booster) {
        booster->UpdateBooster(level + 1);
    }
    UpdateCoins(-price, false);
}

void LevelManager::RefreshCoinLabels() {
    for (const platform::Ref<platform::TextLabel>& label : textCoins) {
        if (label) {
            label->text = platform::IntToText(GetCoins());
        }
    }
}

void LevelManager::LightKeyIcons(int32_t keysHeld) {
    const int32_t lit = std::min(keysHeld, kMaxKeys);
    for (int32_t i = 0; i < lit; ++i) {
        if (const platform::Ref<platform::Image>& icon = keysCanvas[static_cast<std::size_t>(i)]) {
            icon->sprite = keyWon;
        }
    }
}

void LevelManager::OnTick() {
    if (car) {
        static const std::vector<platform::Template> kNoSlices;
        road.ManageRoad(GetEngine(), car->GetTransform().Position(),
                        stackManager ? stackManager->slicesTemplates : kNoSlices);
    }
    const float dt = GetEngine().GetTime().DeltaTime();
    ShrinkTowardsOne(destinationKeyExplosion, dt);
    ShrinkTowardsOne(destinationCoinExplosion, dt);
}

}  // namespace flow
