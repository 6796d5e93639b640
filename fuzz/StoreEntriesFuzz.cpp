// Feeds arbitrary entry lines to the preference file decoder behind a correct header, entry count
// and checksum. Nearly every mutation of a whole file breaks its checksum, so without this the
// entry parser behind it would hardly ever be reached.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "StoreRoundTrip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view entries(reinterpret_cast<const char*>(data), size);
    fuzz::CheckDecoding(fuzz::SealedFile(entries));
    return 0;
}
