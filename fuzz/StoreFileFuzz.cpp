// Feeds arbitrary bytes to the preference file decoder, as if they were a file found on disk.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "StoreRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    fuzz::CheckDecoding(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
