#include "app/autoplay/PlayerDice.h"

#include <algorithm>
#include <cmath>

namespace app {

float PlayerDice::Normal(float spread) {
    if (!(spread > 0.0f)) {
        return 0.0f;
    }
    // Box-Muller; the first draw is kept away from 0 so the logarithm stays finite.
    const float u = std::max(random_.Value(), 1e-7f);
    const float v = random_.Value();
    const float n = std::sqrt(-2.0f * std::log(u)) * std::cos(6.2831853f * v);
    return std::clamp(n, -3.0f, 3.0f) * spread;
}

}  // namespace app
