#pragma once

namespace platform {

class SpritePainter;

// One named picture of the sprite atlas and how to paint it, handed to the renderer by the
// game's content. Pictures are drawn in their own colours; an Image's colour multiplies them,
// so white shows them as painted.
struct SpriteArt {
    const char* name;
    void (*paint)(SpritePainter& painter);
};

}  // namespace platform
