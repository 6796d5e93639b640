/*
 * InitExplosionCoin sets the icon up, the base class's tick flies it, and OnArrive ends it.
 */
#include "feedback/CoinExplosionBehaviour.h"

#include "flow/LevelManager.h"
#include "platform/Engine.h"
#include "platform/World.h"

namespace feedback {

void CoinExplosionBehaviour::InitExplosionCoin(flow::LevelManager& levelManager, int32_t valueCoins,
                                               platform::ObjectHandle destination) {
    valueCoins_ = valueCoins;
    levelManager_ = &levelManager;
    Launch(destination);
}

void CoinExplosionBehaviour::OnArrive(platform::Transform& counter) {
    // Without a level manager nobody else would remove the icon, so it destroys itself and the
    // counter is not bumped.
    if (!levelManager_) {
        GetEngine().GetWorld().Destroy(Object());
        return;
    }
    BumpCounter(counter);
    levelManager_->DestroyExplosionCoin(*this);
}

}  // namespace feedback
