#pragma once

#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Vec3.h"

namespace platform {

// A polyline in world space (or in the object's space when useWorldSpace is false).
class LineRenderer : public Component {
public:
    std::vector<Vec3> points;
    Color color = Color::White();
    float width = 0.05f;
    bool useWorldSpace = true;
    bool rendererEnabled = true;

    void SetPosition(std::size_t i, Vec3 p) {
        if (i < points.size()) {
            points[i] = p;
        }
    }
};

}  // namespace platform
