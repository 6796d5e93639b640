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

// One flying key icon: it flies like a coin (CoinExplosionBehaviour), and on arrival credits
// its keys (the store caps them at 3), bumps the key counter, plays the counter's SoundEmitter
// if it has one, pulses while the stored "Vibration" is exactly 1, and destroys itself.
class KeyExplosionBehaviour : public platform::Component {
public:
    float speed1 = 800.0f;
    float speed2 = 400.0f;

    void InitExplosionKey(flow::LevelManager& levelManager, int32_t valueKeys,
                          platform::ObjectHandle destination);

    int32_t ValueKeys() const { return valueKeys_; }

protected:
    void OnTick() override;

private:
    platform::Ref<flow::LevelManager> levelManager_;
    platform::ObjectHandle targetTransform_;
    int32_t valueKeys_ = 0;
    platform::Vec3 firstTargetRandom_;
    bool firstTargetReached_ = false;
    // Set on arrival: the object goes at the end of the frame, and must not credit again
    // should anything tick it before then.
    bool isArrived_ = false;
};

}  // namespace feedback
