#pragma once

#include <span>

namespace platform::gl {

class SpritePainter;

// One named picture of the sprite atlas and how to paint it. Pictures are drawn in their own
// colours; an Image's colour multiplies them, so white shows them as painted.
struct SpriteArt {
    const char* name;
    void (*paint)(SpritePainter& painter);
};

// Every picture, sorted by name. Besides these, the atlas knows the shapes "rect", "rounded",
// "rounded_small", "panel", "pill" and "circle", which are drawn exactly at any size.
std::span<const SpriteArt> SpriteArts();

}  // namespace platform::gl
