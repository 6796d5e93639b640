#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Numbers as the player reads them, the same whatever C locale the process runs under.

// Plain decimal with a leading '-' for negatives: 1234567 -> "1234567".
std::string IntToText(int64_t value);

// Up to seven significant digits, '.' as the decimal point, no trailing zeros: 1.1f -> "1.1",
// 100 -> "100", 1234567 -> "1234567", -0.5 -> "-0.5". A number needing an exponent (from 1e7
// up, or below 1e-4) takes C's %G form: 12345678 -> "1.234568E+07", 0.00001 -> "1E-05".
// Minus zero is "0"; the non-finite values are "NaN", "Infinity" and "-Infinity".
std::string FloatToText(float value);

// Room for any FloatToText result and its terminating NUL.
inline constexpr std::size_t kFloatTextCapacity = 16;

// The same text written into `buf` with a terminating NUL, for callers that must not allocate.
// Returns the text's length; if `cap` is less than kFloatTextCapacity it writes an empty text
// (when cap > 0) and returns 0.
std::size_t FloatToText(float value, char* buf, std::size_t cap);

}  // namespace platform
