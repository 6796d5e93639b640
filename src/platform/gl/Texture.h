#pragma once

#include <cstdint>

#include "platform/gl/GlFunctions.h"

namespace platform::gl {

// A 2D texture owned by this object. Needs a current context for its whole life.
class Texture {
public:
    enum class Format { R8, Rgba8 };

    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    // Replaces the contents; rows top first. Mipmapped textures filter smoothly when drawn far
    // smaller than they are.
    void Upload(int width, int height, Format format, const uint8_t* pixels, bool mipmaps);
    GLuint Id() const { return texture_; }

private:
    static void UploadMipmaps(int width, int height, Format format, const uint8_t* pixels);

    GLuint texture_ = 0;
};

}  // namespace platform::gl
