/*
 * A plain float colour with named constants, conversion from 0 to 255 channels and linear
 * blending.
 */
#pragma once

namespace platform {

// Red, green, blue and alpha, each 0 to 1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    // Alpha is already 0 to 1, unlike the other channels: Rgb(255, 51, 0) gives (1, 0.2, 0, 1).
    // Nothing is clamped.
    static constexpr Color Rgb(int r, int g, int b, float a = 1.0f) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, a};
    }
};

// Blends alpha too; t outside 0 to 1 extrapolates.
constexpr Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace platform
