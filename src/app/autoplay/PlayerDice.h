#pragma once

#include <cstdint>

#include "platform/Random.h"

namespace app {

// The player's own random draws, apart from the game's generator, so that how the player
// errs never changes what the game deals.
class PlayerDice {
public:
    explicit PlayerDice(uint64_t seed) : random_(seed) {}

    // A normal draw with mean 0 and standard deviation `spread`, cut at three deviations so
    // one wild draw cannot stall a level.
    float Normal(float spread);
    // True with probability `chance` (0 to 1).
    bool Chance(float chance) { return chance >= 1.0f || random_.Value() < chance; }
    // Uniform over 0, ..., count - 1.
    int Pick(int count) { return random_.Range(0, count); }

private:
    platform::Random random_;
};

}  // namespace app
