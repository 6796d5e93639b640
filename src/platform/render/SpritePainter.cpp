/*
 * Composites colour into the picture's bytes pixel by pixel: Glow works out a radial coverage and
 * Over blends it in.
 */
#include "platform/render/SpritePainter.h"

namespace platform {

void SpritePainter::Glow(Color colour) {
    for (int y = 0; y < size_; ++y) {
        for (int x = 0; x < size_; ++x) {
            const float r = sdf::Length(PointAt(x, y));
            // The corners lie beyond radius 1, where this clamps to 0 and Over leaves the pixel
            // unchanged.
            const float falloff = std::clamp(1.0f - r, 0.0f, 1.0f);
            // Squared, so the middle is bright and the rim dies away without an edge.
            Over(x, y, colour, falloff * falloff);
        }
    }
}

void SpritePainter::Over(int x, int y, Color colour, float coverage) {
    uint8_t* px = pixels_ + y * stride_ + x * 4;
    const float a = colour.a * coverage;
    const float keep = 1.0f - a;
    // Half-covered opaque white over opaque black gives 0.5 + 0 * 0.5 = 0.5, stored as 128.
    const float src[4] = {colour.r * a, colour.g * a, colour.b * a, a};
    for (int c = 0; c < 4; ++c) {
        const float dst = static_cast<float>(px[c]) / 255.0f;
        const float out = std::clamp(src[c] + dst * keep, 0.0f, 1.0f);
        px[c] = static_cast<uint8_t>(std::lround(out * 255.0f));
    }
}

}  // namespace platform
