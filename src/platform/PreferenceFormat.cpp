/*
 * Turns a preference map into self-checking text and back. Encoding writes one line per entry
 * after the header, then seals everything written so far with a trailer. Decoding moves a single
 * cursor through the same layout, filling a map until the trailer tag shows up, and only then
 * compares the count and checksum. A failure returns an offset and a reason without the entries
 * gathered so far, so callers get the whole map or none of it.
 */
#include "platform/PreferenceFormat.h"

#include <charconv>
#include <cstdio>
#include <system_error>
#include <utility>

namespace platform {
namespace {

constexpr std::string_view kHeader = "burger-rush-preferences 1\n";
// Entry lines open with "i " or "t ", so this tag cannot be confused with one; the decoder
// recognises the end of the entries by it alone.
constexpr std::string_view kTrailerTag = "end ";
constexpr std::size_t kChecksumDigits = 8;

// CRC-32 as in zlib, so a file can be checked with everyday tools. Bitwise rather than
// table-driven: the files are small and written a few times a minute at most.
uint32_t Crc32(std::string_view bytes) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            // The subtraction turns the lowest bit into a mask without a branch: 0 - 1 wraps to
            // all ones and lets the polynomial through, 0 - 0 leaves zero.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

std::string ChecksumText(uint32_t crc) {
    // One char more than the digits, for the NUL that snprintf adds. Zero padding keeps the width
    // fixed, so 0x1a2b becomes "00001a2b"; the decoder refuses a checksum of another length.
    char digits[kChecksumDigits + 1];
    std::snprintf(digits, sizeof digits, "%08x", static_cast<unsigned>(crc));
    return std::string(digits, kChecksumDigits);
}

void AppendLengthPrefixed(std::string& out, std::string_view bytes) {
    out += std::to_string(bytes.size());
    out += ':';
    out += bytes;
}

// Walks the file front to back; every step consumes exactly what it expects or consumes nothing
// and fails.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return offset_; }
    bool AtEnd() const { return offset_ == bytes_.size(); }
    // substr shortens its result at the end of the input, so a text longer than what is left
    // compares unequal instead of reading past it.
    bool StartsWith(std::string_view text) const {
        return bytes_.substr(offset_, text.size()) == text;
    }

    bool Literal(std::string_view text) {
        if (!StartsWith(text)) {
            return false;
        }
        offset_ += text.size();
        return true;
    }

    // The bytes before the next delimiter; the delimiter is consumed as well.
    bool Until(char delimiter, std::string_view& out) {
        const std::size_t end = bytes_.find(delimiter, offset_);
        if (end == std::string_view::npos) {
            return false;
        }
        out = bytes_.substr(offset_, end - offset_);
        offset_ = end + 1;
        return true;
    }

    bool Bytes(std::size_t count, std::string_view& out) {
        // Subtracting keeps a huge count taken from the file from wrapping, as offset_ + count
        // could. The difference cannot go below zero because offset_ never passes the size.
        if (count > bytes_.size() - offset_) {
            return false;
        }
        out = bytes_.substr(offset_, count);
        offset_ += count;
        return true;
    }

private:
    std::string_view bytes_;
    std::size_t offset_ = 0;
};

// The whole token must be the number: no sign for unsigned types, no spaces, nothing after it,
// and a value that fits.
template <typename Number>
bool ParseNumber(std::string_view token, Number& out, int base = 10) {
    if (token.empty()) {
        return false;
    }
    const char* end = token.data() + token.size();
    const auto [stop, error] = std::from_chars(token.data(), end, out, base);
    // from_chars reports success on "12x" and leaves stop at the x, hence the second test.
    return error == std::errc() && stop == end;
}

bool ReadLengthPrefixed(Reader& in, std::string_view& out) {
    std::string_view digits;
    std::size_t length = 0;
    // The order carries the parse: for "3:a b", Until yields "3" and eats the colon, then exactly
    // three bytes are taken, whatever they contain.
    return in.Until(':', digits) && ParseNumber(digits, length) && in.Bytes(length, out);
}

// Returns what is wrong with the entry at the reader, or an empty text once it is stored.
std::string_view ReadEntry(Reader& in, PreferenceMap& values) {
    std::string_view kind;
    if (!in.Until(' ', kind) || (kind != "i" && kind != "t")) {
        return "unknown entry kind";
    }
    std::string_view key;
    if (!ReadLengthPrefixed(in, key) || !in.Literal(" ")) {
        return "key length is not a number or runs past the end";
    }
    PreferenceValue value;
    if (kind == "i") {
        std::string_view digits;
        int32_t number = 0;
        if (!in.Until('\n', digits) || !ParseNumber(digits, number)) {
            return "integer is missing, out of 32-bit range or followed by other characters";
        }
        value = number;
    } else {
        std::string_view text;
        if (!ReadLengthPrefixed(in, text) || !in.Literal("\n")) {
            return "text length is not a number or does not match the line";
        }
        value = std::string(text);
    }
    // The views point into the input buffer, so the key is copied. emplace keeps the first entry
    // and reports false on a repeat.
    if (!values.emplace(std::string(key), std::move(value)).second) {
        return "key appears twice";
    }
    return {};
}

PreferenceDecoding Failure(std::size_t offset, std::string_view what) {
    return {std::nullopt, "at byte " + std::to_string(offset) + ": " + std::string(what)};
}

}  // namespace

std::string EncodePreferences(const PreferenceMap& values) {
    std::string out(kHeader);
    for (const auto& [key, value] : values) {
        if (const int32_t* number = std::get_if<int32_t>(&value)) {
            out += "i ";
            AppendLengthPrefixed(out, key);
            out += ' ';
            out += std::to_string(*number);
        } else {
            out += "t ";
            AppendLengthPrefixed(out, key);
            out += ' ';
            AppendLengthPrefixed(out, *std::get_if<std::string>(&value));
        }
        out += '\n';
    }
    // The trailer is a finished string before the append begins, so growing out cannot disturb the
    // view being checksummed.
    out += PreferenceTrailer(out, values.size());
    return out;
}

std::string PreferenceTrailer(std::string_view contents, std::size_t entryCount) {
    std::string trailer(kTrailerTag);
    trailer += std::to_string(entryCount);
    trailer += ' ';
    trailer += ChecksumText(Crc32(contents));
    trailer += '\n';
    return trailer;
}

PreferenceDecoding DecodePreferences(std::string_view bytes) {
    Reader in(bytes);
    if (!in.Literal(kHeader)) {
        return Failure(0, "not a version 1 preference file");
    }
    PreferenceMap values;
    // An input cut cleanly between two entries reaches the AtEnd test; one cut inside an entry
    // fails in ReadEntry. Both are reported at the start of the entry.
    while (!in.StartsWith(kTrailerTag)) {
        const std::size_t entryStart = in.Offset();
        if (in.AtEnd()) {
            return Failure(entryStart, "the file ends before its closing line");
        }
        const std::string_view problem = ReadEntry(in, values);
        if (!problem.empty()) {
            return Failure(entryStart, problem);
        }
    }
    const std::size_t trailerStart = in.Offset();
    // Cannot fail, since the loop ended on this very tag; it only moves the cursor past it.
    in.Literal(kTrailerTag);
    std::string_view countText;
    std::string_view checksumText;
    std::size_t count = 0;
    uint32_t checksum = 0;
    if (!in.Until(' ', countText) || !ParseNumber(countText, count) ||
        !in.Until('\n', checksumText) || checksumText.size() != kChecksumDigits ||
        !ParseNumber(checksumText, checksum, 16)) {
        return Failure(trailerStart, "closing line is cut short or malformed");
    }
    if (!in.AtEnd()) {
        return Failure(in.Offset(), "bytes follow the closing line");
    }
    // The checksum stops short of the closing line and so does not cover the count, which needs
    // this comparison of its own.
    if (count != values.size()) {
        return Failure(trailerStart, "closing line counts " + std::to_string(count) +
                                         " entries but the file holds " +
                                         std::to_string(values.size()));
    }
    // The same range the encoder sealed: from the header's first byte up to the tag.
    if (checksum != Crc32(bytes.substr(0, trailerStart))) {
        return Failure(trailerStart, "checksum does not match the contents");
    }
    return {std::move(values), {}};
}

}  // namespace platform
