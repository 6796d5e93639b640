/*
 * Turns anchor, offset and size into a box, recursing up towards the canvas so that ancestors'
 * boxes are settled first.
 */
#include "platform/ui/UiRect.h"

#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

UiRect::Box UiRect::CanvasBox(Vec2 canvasSize) const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        const SceneObject& ancestor = t->Object();
        if (ancestor.GetComponent<Canvas>()) {
            break;
        }
        if (const UiRect* parent = ancestor.GetComponent<UiRect>()) {
            return BoxWithin(parent->CanvasBox(canvasSize));
        }
    }
    return BoxWithin({{0.0f, 0.0f}, canvasSize});
}

UiRect::Box UiRect::BoxWithin(const Box& parent) const {
    if (fillParent) {
        return parent;
    }
    // In a 1080 x 1920 parent at the origin, anchor 0.5,0.5, offset 0,100 and size 200 x 100 give
    // centre 540,1060 and corner 440,1010.
    const Vec2 centre{parent.min.x + parent.size.x * anchor.x + offset.x,
                      parent.min.y + parent.size.y * anchor.y + offset.y};
    return {centre - size * 0.5f, size};
}

}  // namespace platform
