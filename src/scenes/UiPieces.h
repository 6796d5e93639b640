#pragma once

#include <functional>
#include <string>

#include "platform/Color.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"

namespace platform {
class Button;
class Image;
class SceneObject;
class TextLabel;
class World;
}  // namespace platform

namespace scenes {

// The colours of the game's interface.
namespace ui_colors {
inline constexpr platform::Color kInk = platform::Color::Rgb(52, 36, 30);
inline constexpr platform::Color kCream = platform::Color::Rgb(255, 244, 224);
inline constexpr platform::Color kGreen = platform::Color::Rgb(88, 196, 92);
inline constexpr platform::Color kOrange = platform::Color::Rgb(255, 150, 48);
inline constexpr platform::Color kGold = platform::Color::Rgb(255, 204, 64);
inline constexpr platform::Color kBlue = platform::Color::Rgb(72, 160, 232);
inline constexpr platform::Color kShade = {0.0f, 0.0f, 0.0f, 0.6f};
inline constexpr platform::Color kPill = {0.0f, 0.0f, 0.0f, 0.35f};
}  // namespace ui_colors

// A UI element under `parent`, laid out by its rect: its centre sits at `anchor` (a fraction
// of the parent's rect, 0,0 top-left) plus `offset`, canvas units, y down.
platform::SceneObject& AddUiElement(platform::World& world, std::string name,
                                    platform::SceneObject& parent, platform::Vec2 anchor,
                                    platform::Vec2 offset, platform::Vec2 size);

// An image exactly covering its parent's rect (the whole canvas under a canvas).
platform::Image& AddBackdrop(platform::World& world, std::string name,
                             platform::SceneObject& parent, std::string sprite,
                             platform::Color color);

platform::Image& AddImage(platform::World& world, std::string name, platform::SceneObject& parent,
                          platform::Vec2 anchor, platform::Vec2 offset, platform::Vec2 size,
                          std::string sprite, platform::Color color);

platform::TextLabel& AddLabel(platform::World& world, std::string name,
                              platform::SceneObject& parent, platform::Vec2 anchor,
                              platform::Vec2 offset, platform::Vec2 size, std::string text,
                              float fontSize, platform::Color color = ui_colors::kCream);

// A button with its picture; bind its operation with Button::Bind once the target exists.
platform::Button& AddButton(platform::World& world, std::string name, platform::SceneObject& parent,
                            platform::Vec2 anchor, platform::Vec2 offset, platform::Vec2 size,
                            std::string sprite, platform::Color color);

// An element that code moves or bumps (flying icons and the counters they fly to). Its rect
// sits on the canvas origin and its transform carries it: its transform position is where
// its centre is drawn, in canvas units, y down, so positions compared by code are the ones
// the player sees. Its parent must not carry a rect.
platform::SceneObject& AddMovableElement(platform::World& world, std::string name,
                                         platform::SceneObject& parent,
                                         platform::Vec3 canvasPosition, platform::Vec2 size);

}  // namespace scenes
