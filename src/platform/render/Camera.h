#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

namespace platform {

// The viewpoint at the object's pose, looking along its forward axis.
class Camera : public Component {
public:
    // Vertical field of view, degrees.
    float fieldOfView = 60.0f;
    bool orthographic = false;
    // Half the vertical view height in world units, when orthographic.
    float orthographicSize = 5.0f;
    float nearClip = 0.1f;
    float farClip = 500.0f;
    Color background = Color::Rgb(120, 190, 255);
};

}  // namespace platform
