#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace platform {

float Canvas::ScaleFor(Vec2 screenPixels) const {
    const float scale =
        std::min(screenPixels.x / referenceResolution.x, screenPixels.y / referenceResolution.y);
    // A minimised window or an unset reference must not turn the whole UI into NaNs.
    return scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
}

Vec2 Canvas::SizeFor(Vec2 screenPixels) const {
    const float scale = ScaleFor(screenPixels);
    return {screenPixels.x / scale, screenPixels.y / scale};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPoint, Vec2 screenPixels) const {
    const float scale = ScaleFor(screenPixels);
    return {screenPoint.x / scale, screenPoint.y / scale};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint, Vec2 screenPixels) const {
    return canvasPoint * ScaleFor(screenPixels);
}

}  // namespace platform
