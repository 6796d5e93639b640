#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Vec3.h"

namespace platform {
class Transform;
}

namespace feedback {

// The flight every flying reward icon makes: it bursts to a random point near where it was
// created, then homes on its counter icon (followed live). It has no time limit: an icon whose
// counter is gone waits where it is. On arrival, once, the counter's SoundEmitter plays if it has
// one, then the icon's own OnArrive decides what the reward does.
class RewardFlight : public platform::Component {
public:
    // Burst and homing speeds, canvas units per second.
    float speed1 = 800.0f;
    float speed2 = 400.0f;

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
    // Call once, right after creating the icon. Draws the burst point (up to kBurstSpread off
    // in x and y) and a random size from the engine's random source.
    void Launch(platform::ObjectHandle destination);

    // The counter acknowledges an arrival by growing, up to a bound.
    static void BumpCounter(platform::Transform& counter);

    virtual void OnArrive(platform::Transform& counter) = 0;

    void OnTick() final;

private:
    platform::ObjectHandle targetTransform_;
    platform::Vec3 firstTargetRandom_;
    bool firstTargetReached_ = false;
    // Set on arrival: the object goes later (at the end of the frame, or when its manager lets
    // it go), and must not credit again should anything tick it before then.
    bool isArrived_ = false;
};

}  // namespace feedback
