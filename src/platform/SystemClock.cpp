#include "platform/SystemClock.h"

#include <ctime>

namespace platform {

Date SystemClock::Today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r, not localtime: the latter shares one static buffer across threads.
    if (localtime_r(&now, &local) == nullptr) {
        return {};
    }
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace platform
