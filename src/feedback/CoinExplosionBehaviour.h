#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Ref.h"
#include "platform/Vec3.h"

namespace flow {
class LevelManager;
}

namespace feedback {

// One flying coin icon of a reward: it bursts to a random point near where it was created,
// then homes on the coin counter icon (followed live), and only on arrival credits its value,
// bumps the counter, plays the counter's SoundEmitter if it has one and hands itself back to the
// level manager, which destroys it. It has no time limit: it credits nothing until it arrives.
class CoinExplosionBehaviour : public platform::Component {
public:
    // Burst and homing speeds, canvas units per second.
    float speed1 = 800.0f;
    float speed2 = 400.0f;

    // Call once, right after creating the icon: value, who is credited, where to fly. Draws
    // the burst point (up to 120 units off in x and y) and a random size from the engine's
    // random source.
    void InitExplosionCoin(flow::LevelManager& levelManager, int32_t valueCoins,
                           platform::ObjectHandle destination);

    int32_t ValueCoins() const { return valueCoins_; }
    bool FirstTargetReached() const { return firstTargetReached_; }
    platform::Vec3 FirstTargetRandom() const { return firstTargetRandom_; }

    // A per-axis box test, bounds included: each coordinate differs by at most `precision`.
    static bool AlmostEqual(platform::Vec3 first, platform::Vec3 second, float precision);

    // Arrival and burst-point tolerance, per axis.
    static constexpr float kPrecision = 10.0f;
    // Half-width of the burst spread, per axis.
    static constexpr float kBurstSpread = 120.0f;
    // A counter icon grows by this on each arrival while its x scale is at most kMaxBump.
    static constexpr float kBumpFactor = 1.2f;
    static constexpr float kMaxBump = 1.5f;

protected:
    void OnTick() override;

private:
    platform::Ref<flow::LevelManager> levelManager_;
    platform::ObjectHandle targetTransform_;
    int32_t valueCoins_ = 0;
    platform::Vec3 firstTargetRandom_;
    bool firstTargetReached_ = false;
    bool isDestroyed_ = false;
};

}  // namespace feedback
