#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

bool IsPlainChar(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == 'E';
}

}  // namespace

std::string IntToText(int64_t value) {
    char buf[24];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

std::string FloatToText(float value) {
    char buf[kFloatTextCapacity];
    const std::size_t length = FloatToText(value, buf, sizeof buf);
    return std::string(buf, length);
}

std::size_t FloatToText(float value, char* buf, std::size_t cap) {
    if (cap < kFloatTextCapacity) {
        if (cap > 0) {
            buf[0] = '\0';
        }
        return 0;
    }
    const char* fixed = nullptr;
    if (std::isnan(value)) {
        fixed = "NaN";
    } else if (std::isinf(value)) {
        fixed = value > 0.0f ? "Infinity" : "-Infinity";
    } else if (value == 0.0f) {
        fixed = "0";
    }
    if (fixed != nullptr) {
        const std::size_t length = std::strlen(fixed);
        std::memcpy(buf, fixed, length + 1);
        return length;
    }
    // std::to_chars would be locale-free, but the web build's standard library has no
    // floating-point to_chars, so format with printf and undo the locale afterwards.
    char raw[48];
    const int written = std::snprintf(raw, sizeof raw, "%.7G", static_cast<double>(value));
    if (written <= 0) {
        buf[0] = '\0';
        return 0;
    }
    // %G writes only digits, signs, 'E' and the locale's decimal separator, which can be
    // several bytes long: each run of anything else is that separator.
    std::size_t length = 0;
    for (const char* p = raw; *p != '\0';) {
        if (IsPlainChar(*p)) {
            buf[length++] = *p++;
            continue;
        }
        buf[length++] = '.';
        while (*p != '\0' && !IsPlainChar(*p)) {
            ++p;
        }
    }
    buf[length] = '\0';
    return length;
}

}  // namespace platform
