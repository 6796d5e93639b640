#include "app/sim/SimScreenshots.h"

#include "platform/Engine.h"

namespace app {

void SimScreenshots::AfterFrame(platform::Engine& engine, bool firstOfLaunch) {
    if (firstOfLaunch) {
        particles_.Reset();
    }
    particles_.Step(engine.GetWorld(), engine.GetTime().DeltaTime());
}

bool SimScreenshots::Save(platform::Engine& engine, const std::string& path, int width, int height,
                          std::string& error) {
    if (!renderer_ && unavailable_.empty()) {
        std::string why;
        renderer_ = platform::gl::OffscreenRenderer::Create(why);
        if (!renderer_) {
            unavailable_ = "screenshots need an offscreen OpenGL ES 3 context: " + why;
        }
    }
    if (!renderer_) {
        error = unavailable_;
        return false;
    }
    return renderer_->SavePng(engine.GetWorld(), particles_, width, height, path, error);
}

}  // namespace app
