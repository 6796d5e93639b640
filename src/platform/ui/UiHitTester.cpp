/*
 * Resolves a screen point to a UI element and its button. Hit takes the canvases from the top
 * down, converts the point to each one's units and walks the element tree, computing boxes from
 * parent to child on the way. The static lookups go the other way, climbing parents from an
 * element to its button or canvas.
 */
#include "platform/ui/UiHitTester.h"

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace platform {

UiHit UiHitTester::Hit(World& world, Vec2 screenPoint, Vec2 screenPixels) {
    const std::vector<Canvas*>& bottomFirst = canvases_.BottomFirst(world);
    // Touches go to the canvas on top first.
    for (auto it = bottomFirst.rbegin(); it != bottomFirst.rend(); ++it) {
        const Canvas& canvas = **it;
        // Each canvas has its own scale, so the point must be converted anew for each.
        const Vec2 point = canvas.ScreenToCanvas(screenPoint, screenPixels);
        const UiRect::Box whole{{0.0f, 0.0f}, canvas.SizeFor(screenPixels)};
        SceneObject* top = nullptr;
        SceneObject& canvasObject = canvas.Object();
        const Transform& t = canvasObject.GetTransform();
        // A rect on the canvas object would only repeat the whole canvas, so its children are
        // where the elements start.
        for (std::size_t i = 0; i < t.ChildCount(); ++i) {
            FindTop(t.Child(i).Object(), whole, point, top);
        }
        if (top) {
            return {top, OwningButton(*top)};
        }
    }
    return {};
}

void UiHitTester::FindTop(SceneObject& object, const UiRect::Box& parentBox, Vec2 point,
                          SceneObject*& top) {
    if (!object.ActiveSelf() || object.GetComponent<Canvas>()) {
        return;
    }
    // Without a UiRect the object passes its parent's box on unchanged to its children.
    UiRect::Box box = parentBox;
    if (const UiRect* rect = object.GetComponent<UiRect>()) {
        box = rect->BoxWithin(parentBox);
        if (box.Contains(point) && IsTouchTarget(object)) {
            // Overwritten by later matches, so the last one visited wins. The children are walked
            // even when the point misses this box, since a child may stick out of its parent.
            top = &object;
        }
    }
    const Transform& t = object.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        FindTop(t.Child(i).Object(), box, point, top);
    }
}

bool UiHitTester::IsTouchTarget(const SceneObject& object) {
    if (const Button* button = object.GetComponent<Button>(); button && button->Enabled()) {
        return true;
    }
    const Image* image = object.GetComponent<Image>();
    return image && image->Enabled() && image->blocksTouches;
}

Button* UiHitTester::OwningButton(SceneObject& element) {
    for (Transform* t = &element.GetTransform(); t; t = t->Parent()) {
        SceneObject& o = t->Object();
        if (o.GetComponent<Canvas>()) {
            break;
        }
        // A disabled button is passed over, so an enabled one further up can still claim the
        // touch.
        if (Button* button = o.GetComponent<Button>(); button && button->Enabled()) {
            return button;
        }
    }
    return nullptr;
}

Canvas* UiHitTester::CanvasOf(const SceneObject& element) {
    for (const Transform* t = &element.GetTransform(); t; t = t->Parent()) {
        if (Canvas* canvas = t->Object().GetComponent<Canvas>()) {
            return canvas;
        }
    }
    return nullptr;
}

std::optional<Vec2> UiHitTester::ScreenCentre(const SceneObject& element, Vec2 screenPixels) {
    const UiRect* rect = element.GetComponent<UiRect>();
    const Canvas* canvas = CanvasOf(element);
    if (!rect || !canvas) {
        return std::nullopt;
    }
    // CanvasBox climbs the ancestors itself, so no walk down from the canvas is needed.
    const Vec2 centre = rect->CanvasBox(canvas->SizeFor(screenPixels)).Centre();
    return canvas->CanvasToScreen(centre, screenPixels);
}

}  // namespace platform
