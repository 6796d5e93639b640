/*
 * Checks the preference encoder and decoder against each other and aborts on the first broken
 * promise. The check decodes, encodes, then decodes and encodes again; the other function wraps
 * loose entry lines so that they reach the entry parser.
 */
#include "StoreRoundTrip.h"

#include <cstdio>
#include <cstdlib>

#include "platform/PreferenceFormat.h"

namespace fuzz {
namespace {

void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "store round trip: %s\n", what);
        std::abort();
    }
}

}  // namespace

void CheckDecoding(std::string_view bytes) {
    const platform::PreferenceDecoding decoding = platform::DecodePreferences(bytes);
    Require(decoding.values.has_value() == decoding.problem.empty(),
            "a decoding has values exactly when it names no problem");
    // Refused input is a normal outcome and ends here without an abort.
    if (!decoding.values) {
        return;
    }
    const std::string encoded = platform::EncodePreferences(*decoding.values);
    const platform::PreferenceDecoding again = platform::DecodePreferences(encoded);
    Require(again.values.has_value(), "what the encoder writes decodes");
    Require(*again.values == *decoding.values, "values survive an encode and a decode");
    Require(platform::EncodePreferences(*again.values) == encoded,
            "the same values encode to the same bytes");
}

std::string SealedFile(std::string_view entries) {
    // The version line is what the encoder writes before the closing line of an empty file.
    const std::string empty = platform::EncodePreferences({});
    // Everything before the closing line is kept, and a new one is computed below.
    const std::size_t trailer = empty.rfind("end ");
    std::string file = empty.substr(0, trailer);
    file += entries;
    // Counts line ends: "a\nb\n" gives 2, and an unterminated last piece adds nothing.
    std::size_t lines = 0;
    for (char c : entries) {
        lines += c == '\n' ? 1 : 0;
    }
    return file + platform::PreferenceTrailer(file, lines);
}

}  // namespace fuzz
