/*
 * Draws frames of a World into memory by joining a windowless GL context, a resizable framebuffer
 * and the ordinary renderer. SavePng calls Capture, and Capture calls Submit before it reads the
 * pixels back, so all three share one drawing path. The methods use the context, target and
 * renderer without null checks, which holds because Create hands out an object only when all of
 * them exist.
 */
#include "platform/offscreen/OffscreenRenderer.h"

#include <utility>

#include "platform/offscreen/PngFile.h"

namespace platform::offscreen {

// The GL entry points the renderer loaded.
using namespace gl;

std::unique_ptr<OffscreenRenderer> OffscreenRenderer::Create(RendererAssets assets,
                                                             std::string& error) {
    // Plain new, because std::make_unique cannot reach the private constructor.
    std::unique_ptr<OffscreenRenderer> r(new OffscreenRenderer());
    r->context_ = OffscreenContext::Create(error);
    if (!r->context_) {
        return nullptr;
    }
    r->target_ = std::make_unique<OffscreenTarget>();
    r->renderer_ = Renderer::Create(std::move(assets), error);
    if (!r->renderer_) {
        return nullptr;
    }
    return r;
}

// Also runs for a half-built object when Create gives up early, so context_ may be null.
OffscreenRenderer::~OffscreenRenderer() {
    // The GL objects below are freed in whichever context is current, which must be ours.
    if (context_) {
        context_->MakeCurrent();
    }
}

bool OffscreenRenderer::Submit(World& world, const ParticleField& particles, int width, int height,
                               std::string& error) {
    if (!context_->MakeCurrent()) {
        error = "the offscreen context cannot be made current";
        return false;
    }
    if (!target_->Resize(width, height, error)) {
        return false;
    }
    // Framebuffer() is read after Resize, which may have replaced the object.
    renderer_->Render(world, particles, {width, height, target_->Framebuffer()});
    return true;
}

void OffscreenRenderer::Finish() {
    glFinish();
}

bool OffscreenRenderer::Capture(World& world, const ParticleField& particles, int width, int height,
                                std::vector<uint8_t>& rgba, std::string& error) {
    if (!Submit(world, particles, width, height, error)) {
        return false;
    }
    target_->Read(rgba);
    return true;
}

bool OffscreenRenderer::SavePng(World& world, const ParticleField& particles, int width, int height,
                                const std::string& path, std::string& error) {
    // A failed capture skips the write and keeps its own reason in `error`.
    return Capture(world, particles, width, height, pixels_, error) &&
           WritePng(path, width, height, pixels_, error);
}

}  // namespace platform::offscreen
