/*
 * Adds each uneven gap to the last due time, not to the current one, so frame rounding does not
 * accumulate.
 */
#include "app/autoplay/BoostRhythm.h"

#include <algorithm>

namespace app {

bool BoostRhythm::ShouldTap(double now) {
    if (!started_) {
        started_ = true;
        nextTap_ = now;
    }
    if (now < nextTap_) {
        return false;
    }
    const float gap = gap_ * (1.0f + dice_.Normal(rhythmError_));
    // The floor keeps the schedule moving forward however large the error.
    nextTap_ += std::max(gap, 0.25f * gap_);
    return true;
}

}  // namespace app
