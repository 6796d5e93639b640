#pragma once

#include <memory>
#include <string>

#include "platform/gl/OffscreenRenderer.h"
#include "platform/gl/ParticleField.h"

namespace platform {
class Engine;
}

namespace app {

// The simulator's pictures: any moment of a run drawn offscreen to a PNG file, through Mesa's
// software renderer where there is no GPU. Particles are simulated every frame from the start
// (AfterFrame) so a picture shows the bursts in flight. The GL context is made on the first
// picture; where EGL is missing every picture fails with the same message and the run is
// otherwise unaffected.
class SimScreenshots {
public:
    // Call after every frame; `firstOfLaunch` forgets the particles of the previous engine.
    void AfterFrame(platform::Engine& engine, bool firstOfLaunch);
    // Draws the current frame at `width` x `height` pixels into `path`; false, with the
    // reason in `error`, when it cannot.
    bool Save(platform::Engine& engine, const std::string& path, int width, int height,
              std::string& error);

private:
    platform::gl::ParticleField particles_;
    std::unique_ptr<platform::gl::OffscreenRenderer> renderer_;
    std::string unavailable_;
};

}  // namespace app
