#pragma once

#include <string>
#include <string_view>

#include "platform/Color.h"

namespace platform {

// Surface settings of a renderer. Only the colour property "_BaseColor" exists; other
// property names are ignored and read white.
struct Material {
    static constexpr std::string_view kBaseColor = "_BaseColor";

    std::string name;
    Color baseColor = Color::White();
    // See-through materials are drawn after opaque ones, back to front, blended by alpha.
    bool transparent = false;
    // 0 matte to 1 shiny.
    float smoothness = 0.3f;
    // Lit by the scene's lights, or drawn in its plain colour (sprites in the world, lines).
    bool unlit = false;

    void SetColor(std::string_view property, Color c) {
        if (property == kBaseColor) {
            baseColor = c;
        }
    }
    Color GetColor(std::string_view property) const {
        return property == kBaseColor ? baseColor : Color::White();
    }
};

}  // namespace platform
