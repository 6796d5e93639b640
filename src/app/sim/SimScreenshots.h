#pragma once

#include <memory>
#include <string>

#include "platform/offscreen/OffscreenRenderer.h"

namespace platform {
class Engine;
class ParticleField;
}  // namespace platform

namespace app {

// The simulator's pictures: any moment of a run drawn offscreen to a PNG file, through Mesa's
// software renderer where there is no GPU. The GL context is made on the first picture; where
// EGL is missing every picture fails with the same message and the run is otherwise
// unaffected.
class SimScreenshots {
public:
    // Draws the current frame at `width` x `height` pixels into `path`; false, with the
    // reason in `error`, when it cannot.
    bool Save(platform::Engine& engine, const platform::ParticleField& particles,
              const std::string& path, int width, int height, std::string& error);

private:
    std::unique_ptr<platform::offscreen::OffscreenRenderer> renderer_;
    std::string unavailable_;
};

}  // namespace app
