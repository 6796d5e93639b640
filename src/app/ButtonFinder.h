#pragma once

#include <optional>
#include <string_view>

#include "platform/Vec2.h"

namespace platform {
class Button;
class TouchScreen;
class World;
}  // namespace platform

namespace app {

// The button a finger would aim at for `name`, its object's name or its bound operation's:
// among buttons sharing it (two next-level buttons), a showing one. Null when none has it.
platform::Button* FindButton(platform::World& world, std::string_view name);

// Where a finger taps `button`: the centre of its rect in screen pixels, origin top-left.
// Empty when it is not on a canvas.
std::optional<platform::Vec2> ButtonCentre(const platform::Button& button,
                                           const platform::TouchScreen& touch);

}  // namespace app
