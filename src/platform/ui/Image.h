#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

namespace platform {

// A picture on the canvas. Sprites are named procedural pictures ("" is a plain rectangle)
// that the renderer draws; the game only chooses which.
class Image : public Component {
public:
    enum class FillMethod { Horizontal, Vertical, Radial };

    std::string sprite;
    Color color = Color::White();
    FillMethod fillMethod = FillMethod::Horizontal;
    // True: touches that land on this image do not reach what lies under it.
    bool blocksTouches = false;

    float FillAmount() const { return fillAmount_; }
    // Kept within 0..1.
    void SetFillAmount(float amount);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace platform
