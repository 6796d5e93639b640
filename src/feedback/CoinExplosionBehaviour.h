#pragma once

#include <cstdint>

#include "feedback/RewardFlight.h"
#include "platform/Handle.h"
#include "platform/Ref.h"

namespace flow {
class LevelManager;
}

namespace feedback {

// One flying coin icon of a reward: it flies as every reward icon does (RewardFlight), and on
// arrival bumps the counter and hands itself back to the level manager, which lets the coin
// labels rise by its value and destroys it. The reward itself was stored when it was won.
class CoinExplosionBehaviour : public RewardFlight {
public:
    // Call once, right after creating the icon: value, whose counter it fills, where to fly.
    void InitExplosionCoin(flow::LevelManager& levelManager, int32_t valueCoins,
                           platform::ObjectHandle destination);

    int32_t ValueCoins() const { return valueCoins_; }

protected:
    void OnArrive(platform::Transform& counter) override;

private:
    platform::Ref<flow::LevelManager> levelManager_;
    int32_t valueCoins_ = 0;
};

}  // namespace feedback
