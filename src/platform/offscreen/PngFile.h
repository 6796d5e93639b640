#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::offscreen {

// Writes RGBA bytes, top row first, as a PNG file (through stb_image_write). False, with the
// file and the reason in `error`, when it cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace platform::offscreen
