#pragma once

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace platform {

// Where a UI element sits, in canvas units (the canvas is 1080 x 1920 at its reference size,
// origin at the top-left corner, y downwards). The element's centre is the anchor point, a
// fraction of the parent rect (0,0 top-left, 1,1 bottom-right), plus `offset`. The parent rect
// is that of the nearest ancestor carrying a UiRect, or the whole canvas when there is none up
// to the Canvas object (a UiRect on the Canvas object itself is ignored). UI elements are
// drawn in hierarchy order, so they are hit first in reverse: later siblings and children lie
// on top of what comes before them.
class UiRect : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset{0.0f, 0.0f};
    Vec2 size{100.0f, 100.0f};
    // True: the rect is exactly its parent's (anchor, offset and size are ignored), for
    // backdrops and panels that must cover the whole screen whatever its shape.
    bool fillParent = false;

    // The rect's top-left corner and size in canvas units, given the canvas size.
    struct Box {
        Vec2 min;
        Vec2 size;
        bool Contains(Vec2 p) const {
            return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
        }
        Vec2 Centre() const { return {min.x + size.x * 0.5f, min.y + size.y * 0.5f}; }
    };
    Box CanvasBox(Vec2 canvasSize) const;
    // This rect placed inside a parent box already known (for walks down a UI tree).
    Box BoxWithin(const Box& parent) const;
};

}  // namespace platform
