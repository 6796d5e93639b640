#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gl/GlFunctions.h"

namespace platform::offscreen {

// A framebuffer of its own to draw a frame into, anti-aliased with up to four samples per
// pixel, and read back. Needs a current context for its whole life.
class OffscreenTarget {
public:
    OffscreenTarget() = default;
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    ~OffscreenTarget();

    // (Re)allocates for this size; false with the reason in `error`.
    bool Resize(int width, int height, std::string& error);
    GLuint Framebuffer() const { return drawFramebuffer_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Waits for the frame drawn into Framebuffer() and copies it out as RGBA bytes, top row
    // first, alpha 255.
    void Read(std::vector<uint8_t>& rgba);

private:
    void Release();

    int width_ = 0;
    int height_ = 0;
    GLuint drawFramebuffer_ = 0;
    GLuint colorSamples_ = 0;
    GLuint depthSamples_ = 0;
    GLuint resolveFramebuffer_ = 0;
    GLuint resolveColor_ = 0;
    std::vector<uint8_t> rowScratch_;
};

}  // namespace platform::offscreen
