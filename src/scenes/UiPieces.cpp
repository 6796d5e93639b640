/*
 * Builds the UI elements that panels are put together from; a call makes one object under a parent
 * and returns it or its main component. The helpers stack: AddUiElement lays down the object and
 * its UiRect, AddImage puts a picture on that, and AddBackdrop and AddButton start from AddImage.
 * Nothing is stored here, so the returned reference is the caller's handle on the new element.
 */
#include "scenes/UiPieces.h"

#include <utility>

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"

namespace scenes {

platform::SceneObject& AddUiElement(platform::World& world, std::string name,
                                    platform::SceneObject& parent, platform::Vec2 anchor,
                                    platform::Vec2 offset, platform::Vec2 size) {
    platform::SceneObject& element = world.CreateObject(std::move(name), &parent);
    // Every helper below gets its rect from here, so a UiRect is already on the object when an
    // Image, TextLabel or Button joins it.
    auto& rect = element.AddComponent<platform::UiRect>();
    rect.anchor = anchor;
    rect.offset = offset;
    rect.size = size;
    return element;
}

platform::Image& AddImage(platform::World& world, std::string name, platform::SceneObject& parent,
                          platform::Vec2 anchor, platform::Vec2 offset, platform::Vec2 size,
                          std::string sprite, platform::Color color) {
    platform::SceneObject& element =
        AddUiElement(world, std::move(name), parent, anchor, offset, size);
    auto& image = element.AddComponent<platform::Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    return image;
}

platform::Image& AddBackdrop(platform::World& world, std::string name,
                             platform::SceneObject& parent, std::string sprite,
                             platform::Color color) {
    platform::Image& image =
        AddImage(world, std::move(name), parent, {0.5f, 0.5f}, {}, {}, std::move(sprite), color);
    // The empty offset and size passed above don't matter, since fillParent makes the rect follow
    // its parent. The lookup finds a rect because AddUiElement has just put one on this object.
    image.Object().GetComponent<platform::UiRect>()->fillParent = true;
    return image;
}

platform::TextLabel& AddLabel(platform::World& world, std::string name,
                              platform::SceneObject& parent, platform::Vec2 anchor,
                              platform::Vec2 offset, platform::Vec2 size, std::string text,
                              float fontSize, platform::Color color) {
    platform::SceneObject& element =
        AddUiElement(world, std::move(name), parent, anchor, offset, size);
    auto& label = element.AddComponent<platform::TextLabel>();
    label.text = std::move(text);
    label.fontSize = fontSize;
    label.color = color;
    return label;
}

platform::Button& AddButton(platform::World& world, std::string name, platform::SceneObject& parent,
                            platform::Vec2 anchor, platform::Vec2 offset, platform::Vec2 size,
                            std::string sprite, platform::Color color) {
    platform::Image& image =
        AddImage(world, std::move(name), parent, anchor, offset, size, std::move(sprite), color);
    // The button joins the image's own object, so picture and button share one rect, and children
    // added to the button's object are laid out against it.
    return image.Object().AddComponent<platform::Button>();
}

platform::SceneObject& AddMovableElement(platform::World& world, std::string name,
                                         platform::SceneObject& parent,
                                         platform::Vec3 canvasPosition, platform::Vec2 size) {
    platform::SceneObject& element =
        AddUiElement(world, std::move(name), parent, {0.0f, 0.0f}, {0.0f, 0.0f}, size);
    // Anchor and offset are both zero, so the rect adds nothing to the position. A non-zero value
    // there would draw the element away from where its transform says it is.
    element.GetTransform().SetLocalPosition(canvasPosition);
    return element;
}

}  // namespace scenes
