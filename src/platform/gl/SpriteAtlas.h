#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/render/SpriteArt.h"

namespace platform::gl {

// The registry of sprite names an Image may ask for, and the atlas of painted pictures behind
// it (premultiplied RGBA, painted once on the CPU by Build). Shapes are drawn exactly by the
// UI shader at any size and aspect; pictures are stretched to their rect. Names match
// regardless of case and of '_', '-' or ' ' ("TapZone" is "tap_zone"). A name the registry does
// not know, and "", draw a plain rectangle.
//  - "rect": a plain rectangle;
//  - "rounded", "rounded_small", "panel": rectangles with corners of 32, 16 and 56 canvas units;
//  - "pill": ends rounded by half the shorter side;
//  - "circle": the ellipse filling the rect;
//  - the pictures handed to Build, by their names.
class SpriteAtlas {
public:
    static constexpr int kCellPixels = 128;

    enum class Shape { Rect, RoundedRect, Pill, Ellipse, Picture };

    struct Sprite {
        Shape shape = Shape::Rect;
        // Canvas units, for RoundedRect.
        float cornerRadius = 0.0f;
        // Atlas rectangle, 0..1, for Picture.
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };

    // Paints every picture (tens of milliseconds for the game's). Names must be unique.
    void Build(std::span<const SpriteArt> arts);

    const Sprite& Find(std::string_view name) const;
    bool Knows(std::string_view name) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

private:
    struct Entry {
        std::string_view name;
        Sprite sprite;
    };

    const Entry* Lookup(std::string_view name) const;

    // Sorted by name.
    std::vector<Entry> entries_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
};

}  // namespace platform::gl
