/*
 * Builds JSON by appending to one string, with needComma_ as the only other state between calls.
 * Nesting is not tracked, so callers must balance each Begin with its End and follow each Key with
 * exactly one value.
 */
#include "app/JsonWriter.h"

#include <cmath>
#include <cstdio>

namespace app {

void JsonWriter::Separate() {
    if (needComma_) {
        out_ += ',';
    }
    needComma_ = true;
}

JsonWriter& JsonWriter::BeginObject() {
    Separate();
    out_ += '{';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::BeginArray() {
    Separate();
    out_ += '[';
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    needComma_ = true;
    return *this;
}

JsonWriter& JsonWriter::Key(std::string_view key) {
    String(key);
    out_ += ':';
    // Keeps a comma from landing between the colon and the value: Key("a"), Int(1), Key("b") gives
    // "a":1,"b": in the output.
    needComma_ = false;
    return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
    Separate();
    out_ += '"';
    for (const char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass the test for
        // control characters; unsigned, they are copied unchanged.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out_ += '\\';
            out_ += ch;
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out_ += escaped;
        } else {
            out_ += ch;
        }
    }
    out_ += '"';
    return *this;
}

JsonWriter& JsonWriter::Int(int64_t value) {
    Separate();
    out_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::Number(double value) {
    // Tested before Separate, because Null writes its own comma.
    if (!std::isfinite(value)) {
        return Null();
    }
    Separate();
    char text[32];
    // Six significant digits are kept: 1234567 is written as 1.23457e+06.
    std::snprintf(text, sizeof text, "%.6g", value);
    out_ += text;
    return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
    Separate();
    out_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::Null() {
    Separate();
    out_ += "null";
    return *this;
}

JsonWriter& JsonWriter::Point(platform::Vec3 p) {
    return BeginArray().Number(p.x).Number(p.y).Number(p.z).EndArray();
}

}  // namespace app
