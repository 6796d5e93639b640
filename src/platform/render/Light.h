#pragma once

#include "platform/Color.h"
#include "platform/Component.h"

namespace platform {

// A light at the object's pose: directional lights shine along the object's forward axis,
// point lights fall off to zero at `range` units.
class Light : public Component {
public:
    enum class Kind { Directional, Point };

    Kind kind = Kind::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float range = 10.0f;
};

}  // namespace platform
