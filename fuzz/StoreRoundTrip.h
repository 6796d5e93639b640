#pragma once

#include <string>
#include <string_view>

namespace fuzz {

// Decodes bytes and, when they decode, checks that the values survive an encode and a decode
// unchanged and that encoding is a function of the values alone. Aborts on a mismatch, so the
// fuzzer keeps the input.
void CheckDecoding(std::string_view bytes);

// A whole preference file around the given entry lines: the version line, the entries, and a
// closing line whose count is the number of lines in them and whose checksum matches.
std::string SealedFile(std::string_view entries);

}  // namespace fuzz
