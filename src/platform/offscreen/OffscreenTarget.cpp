/*
 * Keeps two framebuffers of one size: a multisampled one that frames are drawn into, and a
 * single-sampled one they are resolved into, because glReadPixels cannot read multisampled pixels.
 * Resize builds both and must succeed before Read, which takes its dimensions from the stored
 * size. Read then resolves, copies out, turns the rows over and fills in alpha. Both methods leave
 * framebuffer 0 bound when they have done GL work, so a caller has to bind Framebuffer() again to
 * draw.
 */
#include "platform/offscreen/OffscreenTarget.h"

#include <algorithm>
#include <cstring>

namespace platform::offscreen {

// The GL entry points the renderer loaded.
using namespace gl;

namespace {

constexpr GLint kWantedSamples = 4;

}  // namespace

OffscreenTarget::~OffscreenTarget() {
    Release();
}

// drawFramebuffer_ stands for the whole set, since Resize generates all five names before it can
// fail on them. Zeroing the names makes a second call harmless.
void OffscreenTarget::Release() {
    if (drawFramebuffer_) {
        glDeleteFramebuffers(1, &drawFramebuffer_);
        glDeleteRenderbuffers(1, &colorSamples_);
        glDeleteRenderbuffers(1, &depthSamples_);
        glDeleteFramebuffers(1, &resolveFramebuffer_);
        glDeleteRenderbuffers(1, &resolveColor_);
    }
    drawFramebuffer_ = colorSamples_ = depthSamples_ = resolveFramebuffer_ = resolveColor_ = 0;
    width_ = height_ = 0;
}

bool OffscreenTarget::Resize(int width, int height, std::string& error) {
    if (width == width_ && height == height_ && drawFramebuffer_) {
        return true;
    }
    // Released before the new size is checked, so a refused size leaves the target empty and
    // Framebuffer() returns 0.
    Release();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
        error = "frame size " + std::to_string(width) + "x" + std::to_string(height) +
                " is outside 1.." + std::to_string(maxSize);
        return false;
    }
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // More samples than the driver's limit is a GL error; a limit of 8 gives min(4, 8) = 4.
    const GLint samples = std::min(kWantedSamples, maxSamples);

    glGenRenderbuffers(1, &colorSamples_);
    glBindRenderbuffer(GL_RENDERBUFFER, colorSamples_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depthSamples_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthSamples_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &drawFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorSamples_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthSamples_);
    const GLenum drawStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);

    glGenRenderbuffers(1, &resolveColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
    // Same format and size as the multisampled colour buffer, which ES 3 demands of a resolving
    // blit.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenFramebuffers(1, &resolveFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
    const GLenum resolveStatus = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    if (drawStatus != GL_FRAMEBUFFER_COMPLETE || resolveStatus != GL_FRAMEBUFFER_COMPLETE) {
        Release();
        error = "the driver cannot make a framebuffer of this size";
        return false;
    }
    // Stored only on success, so a failed size is tried afresh next time.
    width_ = width;
    height_ = height;
    return true;
}

void OffscreenTarget::Read(std::vector<uint8_t>& rgba) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    // The read binding still names the multisampled framebuffer, so it is moved to the resolved
    // one.
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    rgba.resize(row * static_cast<std::size_t>(height_));
    // Keeps each row at exactly `row` bytes; an alignment of 8 would pad a width of 3 from 12
    // bytes to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // GL's rows run bottom up.
    rowScratch_.resize(row);
    // Halving stops each pair being swapped back: height 5 swaps rows 0 and 4, then 1 and 3, and
    // leaves row 2.
    for (int y = 0; y < height_ / 2; ++y) {
        uint8_t* top = &rgba[static_cast<std::size_t>(y) * row];
        uint8_t* bottom = &rgba[static_cast<std::size_t>(height_ - 1 - y) * row];
        std::memcpy(rowScratch_.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, rowScratch_.data(), row);
    }
    // Alpha left by the drawing would make parts of a saved picture see-through.
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
}

}  // namespace platform::offscreen
