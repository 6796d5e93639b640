#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Vec3.h"

namespace app {

// Builds one line of JSON. Commas between members are handled by the writer; keys and texts
// are escaped, non-finite numbers become null.
class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view text);
    JsonWriter& Int(int64_t value);
    JsonWriter& Number(double value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    // A point as the array [x, y, z], the one form scripts read positions in.
    JsonWriter& Point(platform::Vec3 p);

    const std::string& Text() const { return out_; }

private:
    void Separate();

    std::string out_;
    bool needComma_ = false;
};

}  // namespace app
