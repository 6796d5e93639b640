#pragma once

#include <cstdint>

#include "feedback/RewardFlight.h"
#include "platform/Handle.h"
#include "platform/Ref.h"

namespace flow {
class LevelManager;
}

namespace feedback {

// One flying key icon: it flies as every reward icon does (RewardFlight), and on arrival lights
// the key icons up to the keys it carries (stored, capped at 3, when they were won), bumps the
// key counter, pulses while the stored "Vibration" is exactly 1, and destroys itself.
class KeyExplosionBehaviour : public RewardFlight {
public:
    void InitExplosionKey(flow::LevelManager& levelManager, int32_t valueKeys,
                          platform::ObjectHandle destination);

    int32_t ValueKeys() const { return valueKeys_; }

protected:
    void OnArrive(platform::Transform& counter) override;

private:
    platform::Ref<flow::LevelManager> levelManager_;
    int32_t valueKeys_ = 0;
};

}  // namespace feedback
