#pragma once

#include "platform/Vec2.h"

namespace platform {
class World;
}

namespace app {

// The burger's rectangle on screen, in pixels with the origin at the top-left corner (as the
// touches use): the bounds of every drawn mesh of the slices in the stack list, projected
// through the game camera as the renderer draws it (its shake included). The rectangle may
// reach past the screen's edges.
struct ScreenRect {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// False when there is no camera, no stack list, or no part of the burger in front of the
// camera.
bool BurgerScreenRect(platform::World& world, platform::Vec2 screenPixels, ScreenRect& out);

}  // namespace app
