#include "app/sim/SimScreenshots.h"

#include "platform/Engine.h"

namespace app {

bool SimScreenshots::Save(platform::Engine& engine, const platform::ParticleField& particles,
                          const std::string& path, int width, int height, std::string& error) {
    if (!renderer_ && unavailable_.empty()) {
        std::string why;
        renderer_ = platform::offscreen::OffscreenRenderer::Create(why);
        if (!renderer_) {
            unavailable_ = "screenshots need an offscreen OpenGL ES 3 context: " + why;
        }
    }
    if (!renderer_) {
        error = unavailable_;
        return false;
    }
    return renderer_->SavePng(engine.GetWorld(), particles, width, height, path, error);
}

}  // namespace app
