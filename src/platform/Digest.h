#pragma once

#include <cstdint>
#include <span>

namespace platform {

// A 64-bit FNV-1a digest: enough to tell whether saved bytes are the ones that were written, or
// which files something was made from. Not for anything an adversary chooses.
inline uint64_t Digest64(std::span<const uint8_t> bytes, uint64_t seed = 0xCBF29CE484222325ull) {
    uint64_t h = seed;
    for (uint8_t b : bytes) {
        h = (h ^ b) * 0x100000001B3ull;
    }
    return h;
}

}  // namespace platform
