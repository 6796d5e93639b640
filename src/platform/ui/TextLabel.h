#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

namespace platform {

// A line of text on the canvas, centred in its UiRect unless aligned otherwise.
class TextLabel : public Component {
public:
    enum class Align { Left, Centre, Right };

    std::string text;
    Color color = Color::White();
    // Glyph height in canvas units.
    float fontSize = 64.0f;
    Align align = Align::Centre;
    bool bold = false;
};

}  // namespace platform
