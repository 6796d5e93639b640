/*
 * Turns a short text into one mesh of flat blocks, using a built-in font five pixels wide and
 * seven high. GlyphFor picks the bitmap for a character, Lit reads one pixel of it, and
 * BuildBlockText joins neighbouring lit pixels of a row into boxes and appends them to the result.
 * The text is centred on the origin in x and y, with its depth along z.
 */
#include "scenes/meshes/BlockLetters.h"

#include <cstdint>

#include "platform/Vec3.h"
#include "scenes/meshes/MeshBuilders.h"

namespace scenes {

using platform::Mesh;
using platform::Vec3;

namespace {

// The glyph tables and the shift in Lit both rest on this width, so changing it means redrawing
// the glyphs.
constexpr int kColumns = 5;
constexpr int kRows = 7;
// A letter and the gap after it.
constexpr int kAdvance = kColumns + 1;

// One row a byte, top row first; the highest of the five bits is the leftmost pixel.
using Glyph = uint8_t[kRows];
// Indexed by the letter's distance from 'A', so the order must stay alphabetical with no letter
// left out.
constexpr Glyph kLetters[26] = {
    {0b01110, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001},  // A
    {0b11110, 0b10001, 0b10001, 0b11110, 0b10001, 0b10001, 0b11110},  // B
    {0b01111, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b01111},  // C
    {0b11110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b11110},  // D
    {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b11111},  // E
    {0b11111, 0b10000, 0b10000, 0b11110, 0b10000, 0b10000, 0b10000},  // F
    {0b01111, 0b10000, 0b10000, 0b10011, 0b10001, 0b10001, 0b01111},  // G
    {0b10001, 0b10001, 0b10001, 0b11111, 0b10001, 0b10001, 0b10001},  // H
    {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b11111},  // I
    {0b00111, 0b00010, 0b00010, 0b00010, 0b00010, 0b10010, 0b01100},  // J
    {0b10001, 0b10010, 0b10100, 0b11000, 0b10100, 0b10010, 0b10001},  // K
    {0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b10000, 0b11111},  // L
    {0b10001, 0b11011, 0b10101, 0b10101, 0b10001, 0b10001, 0b10001},  // M
    {0b10001, 0b11001, 0b10101, 0b10011, 0b10001, 0b10001, 0b10001},  // N
    {0b01110, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110},  // O
    {0b11110, 0b10001, 0b10001, 0b11110, 0b10000, 0b10000, 0b10000},  // P
    {0b01110, 0b10001, 0b10001, 0b10001, 0b10101, 0b10010, 0b01101},  // Q
    {0b11110, 0b10001, 0b10001, 0b11110, 0b10100, 0b10010, 0b10001},  // R
    {0b01111, 0b10000, 0b10000, 0b01110, 0b00001, 0b00001, 0b11110},  // S
    {0b11111, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100, 0b00100},  // T
    {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01110},  // U
    {0b10001, 0b10001, 0b10001, 0b10001, 0b10001, 0b01010, 0b00100},  // V
    {0b10001, 0b10001, 0b10001, 0b10101, 0b10101, 0b11011, 0b10001},  // W
    {0b10001, 0b10001, 0b01010, 0b00100, 0b01010, 0b10001, 0b10001},  // X
    {0b10001, 0b10001, 0b01010, 0b00100, 0b00100, 0b00100, 0b00100},  // Y
    {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b10000, 0b11111},  // Z
};

constexpr Glyph kDigits[10] = {
    {0b01110, 0b10001, 0b10011, 0b10101, 0b11001, 0b10001, 0b01110},  // 0
    {0b00100, 0b01100, 0b00100, 0b00100, 0b00100, 0b00100, 0b01110},  // 1
    {0b01110, 0b10001, 0b00001, 0b00010, 0b00100, 0b01000, 0b11111},  // 2
    {0b11110, 0b00001, 0b00001, 0b01110, 0b00001, 0b00001, 0b11110},  // 3
    {0b00010, 0b00110, 0b01010, 0b10010, 0b11111, 0b00010, 0b00010},  // 4
    {0b11111, 0b10000, 0b11110, 0b00001, 0b00001, 0b10001, 0b01110},  // 5
    {0b00110, 0b01000, 0b10000, 0b11110, 0b10001, 0b10001, 0b01110},  // 6
    {0b11111, 0b00001, 0b00010, 0b00100, 0b01000, 0b01000, 0b01000},  // 7
    {0b01110, 0b10001, 0b10001, 0b01110, 0b10001, 0b10001, 0b01110},  // 8
    {0b01110, 0b10001, 0b10001, 0b01111, 0b00001, 0b00010, 0b01100},  // 9
};
constexpr Glyph kPoint = {0, 0, 0, 0, 0, 0b01100, 0b01100};

// The glyph drawn for `c`, or none for a blank.
const Glyph* GlyphFor(char c) {
    // Only capitals, digits and the point have a glyph; lower-case letters fall through to null
    // and leave a blank, like a space.
    if (c >= 'A' && c <= 'Z') {
        return &kLetters[c - 'A'];
    }
    if (c >= '0' && c <= '9') {
        return &kDigits[c - '0'];
    }
    return c == '.' ? &kPoint : nullptr;
}

bool Lit(const Glyph& glyph, int row, int column) {
    // Column 0 is shifted by 4 and column 4 by 0. For the row 0b10010, column 3 shifts by 1 to
    // 0b1001, whose last bit is 1, so it is lit.
    return (glyph[row] >> (kColumns - 1 - column) & 1) != 0;
}

}  // namespace

Mesh BuildBlockText(std::string_view text, float pixel, float depth) {
    const auto count = static_cast<int>(text.size());
    // The gap after the last letter doesn't count. Two letters are 2 * 6 - 1 = 11 pixels wide,
    // from -5.5 to 5.5, and the second starts at 0.5. Empty text gives a negative width, but the
    // loop then never uses it.
    const float width = static_cast<float>(count * kAdvance - 1) * pixel;
    Mesh mesh;
    for (int i = 0; i < count; ++i) {
        const char c = text[static_cast<std::size_t>(i)];
        const Glyph* lit = GlyphFor(c);
        if (!lit) {
            // The place comes from the index i, so a skipped character still takes up its full six
            // pixels.
            continue;
        }
        const Glyph& glyph = *lit;
        const float left = -0.5f * width + static_cast<float>(i * kAdvance) * pixel;
        for (int row = 0; row < kRows; ++row) {
            // The row's centre, top row highest: row 0 lies at 3 pixels, row 3 at 0 and row 6 at
            // -3.
            const float y = (0.5f * (kRows - 1) - static_cast<float>(row)) * pixel;
            // One box per run of lit pixels: fewer faces, and no seams inside a stroke.
            for (int start = 0; start < kColumns;) {
                if (!Lit(glyph, row, start)) {
                    ++start;
                    continue;
                }
                // The pixel at start is lit, so end moves on by at least one and the outer loop
                // can't stall.
                int end = start;
                while (end < kColumns && Lit(glyph, row, end)) {
                    ++end;
                }
                const float run = static_cast<float>(end - start);
                Mesh stroke = BuildBox({run * pixel, pixel, depth}, 1);
                // For the row 0b01110 the run goes from 1 to 4, so it is 3 wide and its centre is
                // 1 + 1.5 = 2.5 pixels right of the letter's left edge.
                const Vec3 centre{left + (static_cast<float>(start) + 0.5f * run) * pixel, y, 0.0f};
                for (Vec3& v : stroke.vertices) {
                    // Moves the box into place before it is appended, while its vertices are still
                    // apart from the rest.
                    v += centre;
                }
                AppendMesh(mesh, stroke);
                start = end;
            }
        }
    }
    // Runs once, after the last box is in; a text of blanks gets here with no boxes at all.
    FinishMesh(mesh);
    return mesh;
}

}  // namespace scenes
