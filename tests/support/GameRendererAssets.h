#pragma once

#include <string>

#include "app/InterfaceFont.h"
#include "platform/gl/RendererAssets.h"
#include "scenes/art/GamePictures.h"

namespace testing_support {

// What the desktop hands its renderer: the game's pictures and the interface font, baked once
// per test program (no cache file) and copied for each renderer. Without the DejaVu fonts the
// font is unbaked and text is not drawn.
inline platform::gl::RendererAssets GameRendererAssets() {
    static const platform::gl::FontAtlas font = [] {
        platform::gl::FontAtlas baked;
        std::string problem;
        app::LoadInterfaceFont("", baked, problem);
        return baked;
    }();
    return {scenes::GamePictures(), font};
}

}  // namespace testing_support
