#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// A key holds either an integer or a text, never both.
using PreferenceValue = std::variant<int32_t, std::string>;
// Ordered, so the same values always encode to the same bytes.
using PreferenceMap = std::map<std::string, PreferenceValue, std::less<>>;

// The text form of the preference file, version 1:
//
//   burger-rush-preferences 1\n
//   i <key length>:<key> <decimal integer>\n
//   t <key length>:<key> <text length>:<text>\n
//   end <entry count> <CRC-32 of every byte before this line, 8 lowercase hex digits>\n
//
// Lengths count bytes, so keys and texts may hold any byte, newlines and NULs included. The
// closing line makes a file cut short at any byte fail to decode.
std::string EncodePreferences(const PreferenceMap& values);

// The closing line for a file whose bytes before it are `contents`, holding `entryCount`
// entries. Tools that build files entry by entry, such as fuzzers reaching past the checksum,
// seal them with it.
std::string PreferenceTrailer(std::string_view contents, std::size_t entryCount);

struct PreferenceDecoding {
    // Empty when the bytes are not a complete, well-formed version 1 file.
    std::optional<PreferenceMap> values;
    // Why decoding failed, with the byte offset, for a message to a person.
    std::string problem;
};

// Trusts nothing: every length is checked against the bytes left, integers must fit in 32 bits
// with no trailing characters, and unknown entry kinds, repeated keys, a wrong entry count or a
// wrong checksum reject the whole file.
PreferenceDecoding DecodePreferences(std::string_view bytes);

}  // namespace platform
