#pragma once

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace platform {

// Where a UI element sits, in canvas units (the canvas is 1080 x 1920 at its reference size,
// origin at the top-left corner, y downwards). The element's centre is the anchor point, a
// fraction of the parent rect (0,0 top-left, 1,1 bottom-right), plus `offset`. UI elements
// are drawn, and hit first, in reverse hierarchy order: later siblings lie on top.
class UiRect : public Component {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset{0.0f, 0.0f};
    Vec2 size{100.0f, 100.0f};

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
};

}  // namespace platform
