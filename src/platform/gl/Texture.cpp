/*
 * Owns one GL texture name and fills it from CPU pixels. Upload creates the name on first use,
 * writes level 0, has UploadMipmaps add the smaller levels if asked, and sets filtering and
 * clamping to suit. Later uploads reuse the same name, so an Id handed out after the first upload
 * stays valid until destruction.
 */
#include "platform/gl/Texture.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform::gl {

Texture::~Texture() {
    if (texture_) {
        glDeleteTextures(1, &texture_);
    }
}

// Relies on Upload having bound the texture and set the unpack alignment, and reads all of
// `pixels`, which must not be null. Each level is made from the one above, down to 1x1: 5x3 gives
// 2x1, then 1x1.
void Texture::UploadMipmaps(int width, int height, Format format, const uint8_t* pixels) {
    // Halved on the CPU rather than by glGenerateMipmap, which software drivers run through a
    // draw of their own that costs a tenth of a second at start. A 2x2 box filter is right for
    // premultiplied colours; an odd last row or column is left out of the level below.
    const int channels = format == Format::R8 ? 1 : 4;
    const GLenum layout = format == Format::R8 ? GL_RED : GL_RGBA;
    const GLint internal = format == Format::R8 ? GL_R8 : GL_RGBA8;
    std::vector<uint8_t> above(pixels,
                               pixels + static_cast<std::size_t>(width) * height * channels);
    std::vector<uint8_t> below;
    for (int level = 1; width > 1 || height > 1; ++level) {
        const int w = std::max(width / 2, 1);
        const int h = std::max(height / 2, 1);
        below.resize(static_cast<std::size_t>(w) * h * channels);
        for (int y = 0; y < h; ++y) {
            // Clamping matters once a side is down to one pixel: for a 4x1 level both rows are row
            // 0, so each pixel counts twice and the average still holds.
            const int y0 = std::min(2 * y, height - 1);
            const int y1 = std::min(2 * y + 1, height - 1);
            for (int x = 0; x < w; ++x) {
                const int x0 = std::min(2 * x, width - 1);
                const int x1 = std::min(2 * x + 1, width - 1);
                for (int c = 0; c < channels; ++c) {
                    auto at = [&](int px, int py) {
                        return static_cast<int>(
                            above[(static_cast<std::size_t>(py) * width + px) * channels + c]);
                    };
                    const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                    // Adding 2 rounds to nearest: a sum of 7 gives 2, where plain division would
                    // give 1.
                    below[(static_cast<std::size_t>(y) * w + x) * channels + c] =
                        static_cast<uint8_t>((sum + 2) / 4);
                }
            }
        }
        glTexImage2D(GL_TEXTURE_2D, level, internal, w, h, 0, layout, GL_UNSIGNED_BYTE,
                     below.data());
        above.swap(below);
        width = w;
        height = h;
    }
}

void Texture::Upload(int width, int height, Format format, const uint8_t* pixels, bool mipmaps) {
    if (!texture_) {
        glGenTextures(1, &texture_);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    // GL expects rows padded to 4 bytes by default, which would skew a one-channel image whose
    // width is not a multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (format == Format::R8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
    }
    if (mipmaps) {
        UploadMipmaps(width, height, format, pixels);
    }
    // GL's default minifying filter reads mipmaps, so a texture with level 0 alone would be
    // incomplete and sample as black without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace platform::gl
