#pragma once

#include <optional>
#include <vector>

#include "platform/Vec2.h"
#include "platform/ui/CanvasStack.h"
#include "platform/ui/UiRect.h"

namespace platform {

class Button;
class Canvas;
class SceneObject;
class World;

// What a touch at one screen point lands on.
struct UiHit {
    // The top-most touch target under the point, or null when the touch reaches the game
    // world. A touch target is an active UI element whose rect holds the point and which
    // carries an enabled Button or an enabled Image with blocksTouches.
    SceneObject* element = nullptr;
    // The enabled Button on that element, or else on its nearest ancestor below the canvas:
    // icons and labels inside a button belong to it, even when their image blocks touches.
    // Null when the element is a blocking image outside any button. It may be non-interactable;
    // it still swallows the touch.
    Button* button = nullptr;
};

// Finds what lies on top of a screen point across every enabled Canvas on an active object:
// higher sortOrder first, then within a canvas the element last in hierarchy order. Keeps its
// scratch lists, so hit tests allocate nothing once they have warmed up. Images that do not
// block touches and text labels are see-through. Element transforms (scale, rotation) are
// not taken into account: only UiRect placement is.
class UiHitTester {
public:
    UiHit Hit(World& world, Vec2 screenPoint, Vec2 screenPixels);
    bool IsOverBlockingUi(World& world, Vec2 screenPoint, Vec2 screenPixels) {
        return Hit(world, screenPoint, screenPixels).element != nullptr;
    }

    // The canvas an element is drawn on: the nearest Canvas on it or an ancestor.
    static Canvas* CanvasOf(const SceneObject& element);
    // The centre of an element's rect in screen pixels (origin top-left), for tools that tap
    // a button; empty when the element has no UiRect or no canvas.
    static std::optional<Vec2> ScreenCentre(const SceneObject& element, Vec2 screenPixels);

private:
    // Leaves in `top` the last touch target in hierarchy order under `point`, skipping nested
    // canvases (they are tested on their own).
    static void FindTop(SceneObject& object, const UiRect::Box& parentBox, Vec2 point,
                        SceneObject*& top);
    static bool IsTouchTarget(const SceneObject& object);
    static Button* OwningButton(SceneObject& element);

    CanvasStack canvases_;
};

}  // namespace platform
