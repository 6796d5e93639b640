#pragma once

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace platform {

// The root of a UI tree. The canvas is scaled to the screen by the smaller of the two
// width and height ratios to its reference resolution, so nothing is cut off; the other
// axis gets extra canvas units, which edge anchors spread into.
class Canvas : public Component {
public:
    Vec2 referenceResolution{1080.0f, 1920.0f};
    // Higher draws, and is touched, on top of lower; among equal orders, the canvas later in
    // hierarchy order is on top.
    int sortOrder = 0;

    float ScaleFor(Vec2 screenPixels) const;
    // The canvas size in canvas units for a screen of this many pixels.
    Vec2 SizeFor(Vec2 screenPixels) const;
    // From screen pixels (origin top-left) to canvas units.
    Vec2 ScreenToCanvas(Vec2 screenPoint, Vec2 screenPixels) const;
    // From canvas units back to screen pixels (origin top-left).
    Vec2 CanvasToScreen(Vec2 canvasPoint, Vec2 screenPixels) const;
};

}  // namespace platform
