/*
 * Joins the two passes into a frame: both prepare from the world before the target is bound, then
 * the scene goes first, because its submission clears the target.
 */
#include "platform/gl/Renderer.h"

namespace platform::gl {

std::unique_ptr<Renderer> Renderer::Create(RendererAssets assets, std::string& error) {
    std::unique_ptr<Renderer> renderer(new Renderer());
    if (!renderer->scene_.Init(error) || !renderer->ui_.Init(assets, error, renderer->warning_)) {
        return nullptr;
    }
    return renderer;
}

void Renderer::Render(World& world, const ParticleField& particles, const RenderTarget& target) {
    stats_ = {};
    // An empty target leaves all statistics at zero.
    if (target.width <= 0 || target.height <= 0) {
        return;
    }
    scene_.Prepare(world, particles, target.width, target.height);
    ui_.Prepare(world, target.width, target.height);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    scene_.Submit(stats_);
    ui_.Submit(stats_);
}

}  // namespace platform::gl
