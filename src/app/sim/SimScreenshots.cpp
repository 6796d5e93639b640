/*
 * Keeps one offscreen renderer, built by the first request and reused for later pictures. A failed
 * build is remembered as text, so later calls report that reason instead of trying again.
 */
#include "app/sim/SimScreenshots.h"

#include <ostream>
#include <utility>

#include "app/InterfaceFont.h"
#include "platform/Engine.h"
#include "scenes/art/GamePictures.h"

namespace app {

bool SimScreenshots::Save(platform::Engine& engine, const platform::ParticleField& particles,
                          const std::string& path, int width, int height, std::string& error) {
    // Once tried, either the renderer or the reason is set, so this block runs once. The fixed
    // words before `why` keep the reason non-empty.
    if (!renderer_ && unavailable_.empty()) {
        platform::gl::RendererAssets assets{scenes::GamePictures(), {}};
        std::string fontProblem;
        if (!LoadInterfaceFont(DefaultFontCachePath(), assets.font, fontProblem)) {
            err_ << "sim: pictures are drawn without text: " << fontProblem << '\n';
        }
        std::string why;
        renderer_ = platform::offscreen::OffscreenRenderer::Create(std::move(assets), why);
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
