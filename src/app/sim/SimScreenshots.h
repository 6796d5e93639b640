#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "platform/offscreen/OffscreenRenderer.h"

namespace platform {
class Engine;
class ParticleField;
}  // namespace platform

namespace app {

// The simulator's pictures: any moment of a run drawn offscreen to a PNG file, through Mesa's
// software renderer where there is no GPU, with the game's pictures and the interface font of
// the desktop (LoadInterfaceFont, through the same cache). The GL context is made on the first
// picture; where EGL is missing every picture fails with the same message and the run is otherwise
// unaffected.
class SimScreenshots {
public:
    // Says on `err` when pictures are drawn without text (no font).
    explicit SimScreenshots(std::ostream& err) : err_(err) {}

    // Draws the current frame at `width` x `height` pixels into `path`; false, with the
    // reason in `error`, when it cannot.
    bool Save(platform::Engine& engine, const platform::ParticleField& particles,
              const std::string& path, int width, int height, std::string& error);

private:
    std::ostream& err_;
    std::unique_ptr<platform::offscreen::OffscreenRenderer> renderer_;
    std::string unavailable_;
};

}  // namespace app
