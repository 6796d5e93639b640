#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/Renderer.h"
#include "platform/offscreen/OffscreenContext.h"
#include "platform/offscreen/OffscreenTarget.h"

namespace platform {
class ParticleField;
class World;
}  // namespace platform

namespace platform::offscreen {

// A renderer drawing into memory rather than a window: screenshots of the simulator, render
// tests and benchmarks. Owns its context, which stays current on this thread.
class OffscreenRenderer {
public:
    // Null, with a reason a person can act on in `error`, when there is no EGL display (see
    // OffscreenContext) or the renderer cannot start.
    static std::unique_ptr<OffscreenRenderer> Create(gl::RendererAssets assets, std::string& error);

    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;
    ~OffscreenRenderer();

    // Draws a frame of this size and reads it back: RGBA bytes, top row first.
    bool Capture(World& world, const ParticleField& particles, int width, int height,
                 std::vector<uint8_t>& rgba, std::string& error);
    // Captures a frame and writes it as a PNG file.
    bool SavePng(World& world, const ParticleField& particles, int width, int height,
                 const std::string& path, std::string& error);

    // For benchmarks: draws a frame of this size into the offscreen framebuffer without waiting
    // for it, as a window would before presenting.
    bool Submit(World& world, const ParticleField& particles, int width, int height,
                std::string& error);
    // Waits until the GL has finished every frame submitted.
    void Finish();

    gl::Renderer& GetRenderer() { return *renderer_; }
    const OffscreenContext& Context() const { return *context_; }

private:
    OffscreenRenderer() = default;

    // The context goes last: everything else holds GL objects of it.
    std::unique_ptr<OffscreenContext> context_;
    std::unique_ptr<OffscreenTarget> target_;
    std::unique_ptr<gl::Renderer> renderer_;
    std::vector<uint8_t> pixels_;
};

}  // namespace platform::offscreen
