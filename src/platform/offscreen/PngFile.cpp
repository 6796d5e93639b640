/*
 * Checks the buffer against the picture's size, then has stb_image_write encode it and turns a
 * failure into a message.
 */
#include "platform/offscreen/PngFile.h"

#include <cerrno>
#include <cstring>

#include "stb_image_write.h"

namespace platform::offscreen {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
    // stb is told no buffer length and would read past a short one.
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "no picture to write to " + path;
        return false;
    }
    // Cleared so that an older failure is not reported as this one's reason.
    errno = 0;
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = "cannot write " + path + (errno ? std::string(": ") + std::strerror(errno) : "");
        return false;
    }
    return true;
}

}  // namespace platform::offscreen
