#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// Integer arithmetic for values a person can edit (stored progress): it stops at the ends of the
// 32-bit range instead of overflowing.
namespace platform {

constexpr int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
    return ClampToInt32(int64_t{a} + b);
}

}  // namespace platform
