#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gl {

// Two TrueType faces (regular and bold) baked once into one single-channel atlas of signed
// distances through stb_truetype, so one bake draws sharp text at every size: a texel reads
// kEdgeValue on a glyph's outline and changes by kDistanceScale per base pixel inwards. Holds
// printable ASCII and a few symbols; text that asks for other characters gets '?'.
// Metrics are in base pixels (the glyph height the atlas was baked at), y downwards.
class FontAtlas {
public:
    enum class Weight { Regular, Bold };

    static constexpr float kBasePixels = 48.0f;
    static constexpr int kPadding = 6;
    static constexpr uint8_t kEdgeValue = 128;
    static constexpr float kDistanceScale = 128.0f / kPadding;

    struct Glyph {
        // Atlas rectangle, 0..1.
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        // The quad relative to the pen on the baseline.
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float advance = 0;
        bool hasQuad = false;
    };

    // Bakes both faces from the bytes of their TrueType files (about a quarter of a second for
    // the DejaVu faces). False, with the reason in `error`, when either is not a font.
    bool Bake(std::span<const uint8_t> regular, std::span<const uint8_t> bold, std::string& error);
    bool Baked() const { return !pixels_.empty(); }

    // The baked atlas as bytes, to be kept and read back instead of baking again. `key` names
    // what it was baked from (a digest of the font files); Load accepts only bytes written
    // under the same key by the same version of this class, and leaves the atlas untouched
    // otherwise.
    std::vector<uint8_t> Save(uint64_t key) const;
    bool Load(std::span<const uint8_t> bytes, uint64_t key);

    // The glyph for a code point, or '?' when the atlas lacks it.
    const Glyph& Find(Weight weight, uint32_t codePoint) const;
    // The extra advance between two characters (negative brings them closer).
    float Kerning(Weight weight, uint32_t left, uint32_t right) const;
    // Distances from the baseline up to the top of the line and down to its bottom, and the
    // baseline-to-baseline step.
    float Ascent(Weight weight) const { return FaceOf(weight).ascent; }
    float Descent(Weight weight) const { return FaceOf(weight).descent; }
    float LineHeight(Weight weight) const { return FaceOf(weight).lineHeight; }
    // The width of one line of UTF-8 text, in base pixels.
    float MeasureLine(Weight weight, std::string_view line) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Pixels() const { return pixels_; }

private:
    static constexpr uint32_t kFirstKerned = 32;
    static constexpr uint32_t kKernedCount = 95;

    struct Face {
        float ascent = 0;
        float descent = 0;
        float lineHeight = 0;
        std::array<Glyph, 256> latin{};
        // Code points past Latin-1, sorted.
        std::vector<std::pair<uint32_t, Glyph>> extra;
        std::vector<float> kerning;
    };

    const Face& FaceOf(Weight weight) const { return weight == Weight::Bold ? bold_ : regular_; }
    bool BakeFace(std::span<const uint8_t> file, const char* what, Face& face, std::string& error);

    Face regular_;
    Face bold_;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pixels_;
    // The shelf packer's pen, while baking.
    int penX_ = 0;
    int penY_ = 0;
    int shelfHeight_ = 0;
};

// Decodes the UTF-8 character at `text[i]`, moving `i` past it; malformed bytes read as '?'.
uint32_t NextCodePoint(std::string_view text, std::size_t& i);

}  // namespace platform::gl
