#pragma once

#include <span>

#include "platform/gl/FontAtlas.h"
#include "platform/render/SpriteArt.h"

namespace platform::gl {

// What the renderer is handed at start: the game's pictures and the interface's font, which
// the host baked (or read back from an earlier bake). An unbaked font draws no text, and the
// renderer's Warning says so.
struct RendererAssets {
    std::span<const SpriteArt> pictures;
    FontAtlas font;
};

}  // namespace platform::gl
