#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

long AllocationsSoFar() {
    return gAllocations.load(std::memory_order_relaxed);
}

// Counts every allocation of this program (they are all made through here).
void* operator new(std::size_t bytes) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(bytes ? bytes : 1)) {
        return p;
    }
    std::abort();
}
#if defined(__GNUC__) && !defined(__clang__)
// GCC takes the free() in a replaced operator delete for a mismatch with operator new.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
