/*
 * Renders the glyphs of two faces as signed distance fields, packs them into one texture, and
 * answers glyph, kerning and width queries from the result. Bake runs BakeFace for each face with
 * one shared pen and pixel buffer, then scales the texture coordinates once the final height is
 * known. Save and Load carry the same state through a flat byte form whose field order must match
 * on both sides. The queries only read that state, so Bake or a successful Load has to come first.
 */
#include "platform/gl/FontAtlas.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/Digest.h"
#include "stb_truetype.h"

namespace platform::gl {

namespace {

constexpr int kAtlasWidth = 1024;

// Past Latin-1: dashes, quotes, bullet, ellipsis, the euro sign, arrows, a check mark and stars.
constexpr uint32_t kExtraCodePoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D,
                                         0x2022, 0x2026, 0x20AC, 0x2190, 0x2191, 0x2192,
                                         0x2193, 0x2713, 0x2605, 0x2606};

// Bumped whenever the baked layout or the saved form changes, so older saved bytes are
// baked again.
constexpr uint32_t kSavedVersion = 2;
constexpr uint32_t kSavedMagic = 0x41465242;  // "BRFA"

// Plain little-endian-as-in-memory copies: saved bytes are only read back on the machine that
// wrote them.
class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
    template <class T>
    void Put(const T& value) {
        PutBytes(&value, sizeof(T));
    }
    void PutBytes(const void* data, std::size_t size) {
        const std::size_t at = out_.size();
        out_.resize(at + size);
        // An empty vector may hand over a null pointer, which memcpy must not be given even for
        // zero bytes.
        if (size > 0) {
            std::memcpy(out_.data() + at, data, size);
        }
    }

private:
    std::vector<uint8_t>& out_;
};

class Reader {
public:
    explicit Reader(std::span<const uint8_t> in) : in_(in) {}
    template <class T>
    bool Get(T& value) {
        return GetBytes(&value, sizeof(T));
    }
    bool GetBytes(void* data, std::size_t size) {
        // at_ never passes the end, so this subtraction cannot wrap, whereas at_ + size could for
        // a huge size. A short read copies nothing and leaves the position alone.
        if (in_.size() - at_ < size) {
            return false;
        }
        std::memcpy(data, in_.data() + at_, size);
        at_ += size;
        return true;
    }
    bool AtEnd() const { return at_ == in_.size(); }

private:
    std::span<const uint8_t> in_;
    std::size_t at_ = 0;
};

}  // namespace

bool FontAtlas::Bake(std::span<const uint8_t> regular, std::span<const uint8_t> bold,
                     std::string& error) {
    width_ = kAtlasWidth;
    height_ = 0;
    pixels_.clear();
    penX_ = 0;
    penY_ = 0;
    shelfHeight_ = 0;
    // The pen is not reset between the faces, so bold glyphs carry on along the shelf where the
    // regular ones stopped.
    if (!BakeFace(regular, "the regular face", regular_, error) ||
        !BakeFace(bold, "the bold face", bold_, error)) {
        // Baked() looks at the pixels alone, so emptying them marks the whole atlas as not baked.
        pixels_.clear();
        return false;
    }
    height_ = penY_ + shelfHeight_;
    pixels_.resize(static_cast<std::size_t>(width_ * height_), 0);
    const float du = 1.0f / static_cast<float>(width_);
    const float dv = 1.0f / static_cast<float>(height_);
    auto normalise = [du, dv](Glyph& g) {
        g.u0 *= du;
        g.u1 *= du;
        g.v0 *= dv;
        g.v1 *= dv;
    };
    for (Face* face : {&regular_, &bold_}) {
        for (Glyph& g : face->latin) {
            normalise(g);
        }
        for (auto& [cp, g] : face->extra) {
            normalise(g);
        }
    }
    return true;
}

bool FontAtlas::BakeFace(std::span<const uint8_t> file, const char* what, Face& face,
                         std::string& error) {
    // stb_truetype trusts the tables' offsets, so a file too short for its header is refused
    // here; it reads only what the font's own directory points at.
    stbtt_fontinfo info;
    const int offset = file.size() < 12 ? -1 : stbtt_GetFontOffsetForIndex(file.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, file.data(), offset)) {
        error = std::string(what) + " is not a TrueType font";
        return false;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, kBasePixels);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // The font's descent is negative below the baseline, so it is negated to give a distance. For
    // example, ascent 1500, descent -500 and gap 100 in font units give a scale of 48 / 2000 =
    // 0.024, hence 36 up, 12 down and a line step of 50.4.
    face.ascent = static_cast<float>(ascent) * scale;
    face.descent = static_cast<float>(-descent) * scale;
    face.lineHeight = static_cast<float>(ascent - descent + gap) * scale;

    auto bake = [&](uint32_t cp, Glyph& g) {
        const int glyphIndex = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
        // Index 0 is the font's own missing-glyph shape. Refusing it leaves the slot's advance at
        // zero, which Find takes as absent; a space is let through because it needs only an
        // advance.
        if (glyphIndex == 0 && cp != ' ') {
            return false;
        }
        int advance = 0;
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&info, glyphIndex, &advance, &bearing);
        g.advance = static_cast<float>(advance) * scale;
        int w = 0;
        int h = 0;
        int xoff = 0;
        int yoff = 0;
        unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, glyphIndex, kPadding, kEdgeValue,
                                               kDistanceScale, &w, &h, &xoff, &yoff);
        if (!sdf) {
            return true;  // a space: it only advances
        }
        // Glyphs fill a shelf from left to right with one texel between them. At pen 1000 a glyph
        // 30 wide would need 1031 of the 1024 columns, so it starts a new shelf, one texel below
        // the tallest glyph of the old one.
        if (penX_ + w + 1 > width_) {
            penX_ = 0;
            penY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        const int needed = (penY_ + h) * width_;
        // The buffer grows by whole rows as shelves need them. New texels are zero, the value of a
        // point a full padding outside an outline: 128 - 6 * (128 / 6) = 0.
        if (static_cast<int>(pixels_.size()) < needed) {
            pixels_.resize(static_cast<std::size_t>(needed), 0);
        }
        for (int row = 0; row < h; ++row) {
            std::memcpy(&pixels_[static_cast<std::size_t>((penY_ + row) * width_ + penX_)],
                        sdf + row * w, static_cast<std::size_t>(w));
        }
        stbtt_FreeSDF(sdf, nullptr);
        g.hasQuad = true;
        g.x0 = static_cast<float>(xoff);
        g.y0 = static_cast<float>(yoff);
        g.x1 = static_cast<float>(xoff + w);
        g.y1 = static_cast<float>(yoff + h);
        // The atlas height is known only at the end: v holds texels until then.
        g.u0 = static_cast<float>(penX_);
        g.v0 = static_cast<float>(penY_);
        g.u1 = static_cast<float>(penX_ + w);
        g.v1 = static_cast<float>(penY_ + h);
        penX_ += w + 1;
        shelfHeight_ = std::max(shelfHeight_, h);
        return true;
    };

    // Only what the game's texts use: each glyph's distance field is most of the start-up
    // time of a first visit to the page, and accented letters would double it.
    face.latin = {};
    // The result of bake is ignored here: a character the font lacks simply keeps its empty slot.
    for (uint32_t cp = 32; cp < 127; ++cp) {
        bake(cp, face.latin[cp]);
    }
    face.extra.clear();
    for (uint32_t cp : kExtraCodePoints) {
        Glyph g;
        if (bake(cp, g)) {
            face.extra.emplace_back(cp, g);
        }
    }
    // Find searches this list by halving, so it must be in order, and the source table is not:
    // 0x2713 stands before 0x2605.
    std::sort(face.extra.begin(), face.extra.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // One row per left character and one column per right character, 95 * 95 = 9025 entries, all
    // in base pixels.
    face.kerning.assign(kKernedCount * kKernedCount, 0.0f);
    for (uint32_t a = 0; a < kKernedCount; ++a) {
        for (uint32_t b = 0; b < kKernedCount; ++b) {
            face.kerning[a * kKernedCount + b] = static_cast<float>(stbtt_GetCodepointKernAdvance(
                                                     &info, static_cast<int>(a + kFirstKerned),
                                                     static_cast<int>(b + kFirstKerned))) *
                                                 scale;
        }
    }
    return true;
}

std::vector<uint8_t> FontAtlas::Save(uint64_t key) const {
    std::vector<uint8_t> out;
    Writer w(out);
    w.Put(kSavedMagic);
    w.Put(kSavedVersion);
    w.Put(key);
    w.Put(width_);
    w.Put(height_);
    // Load reads these fields in exactly this order, so a change here needs the same change there
    // and a new kSavedVersion. Lists are preceded by their length; the latin table has a fixed
    // size, and the pixel count follows from width and height.
    for (const Face* face : {&regular_, &bold_}) {
        w.Put(face->ascent);
        w.Put(face->descent);
        w.Put(face->lineHeight);
        w.PutBytes(face->latin.data(), sizeof(face->latin));
        w.Put(static_cast<uint32_t>(face->extra.size()));
        for (const auto& [cp, g] : face->extra) {
            w.Put(cp);
            w.Put(g);
        }
        w.Put(static_cast<uint32_t>(face->kerning.size()));
        w.PutBytes(face->kerning.data(), face->kerning.size() * sizeof(float));
    }
    w.PutBytes(pixels_.data(), pixels_.size());
    // Last, a digest of all before it, so a damaged copy is never read as glyphs.
    w.Put(Digest64(out));
    return out;
}

bool FontAtlas::Load(std::span<const uint8_t> bytes, uint64_t key) {
    uint64_t digest = 0;
    if (bytes.size() < sizeof(digest)) {
        return false;
    }
    bytes = bytes.first(bytes.size() - sizeof(digest));
    // The span was just shortened, so its end is where the stored digest starts. It is copied out
    // because that address may not be aligned for a 64-bit read.
    std::memcpy(&digest, bytes.data() + bytes.size(), sizeof(digest));
    if (digest != Digest64(bytes)) {
        return false;
    }
    Reader r(bytes);
    uint32_t magic = 0;
    uint32_t version = 0;
    uint64_t savedKey = 0;
    int width = 0;
    int height = 0;
    // The limits on the size come before any allocation: at most 16384 rows of 1024 texels, or 16
    // MiB.
    if (!r.Get(magic) || magic != kSavedMagic || !r.Get(version) || version != kSavedVersion ||
        !r.Get(savedKey) || savedKey != key || !r.Get(width) || !r.Get(height) ||
        width != kAtlasWidth || height <= 0 || height > 16 * kAtlasWidth) {
        return false;
    }
    // Everything is read into locals and moved into the members only after the last check, so a
    // failure part way leaves the current atlas usable.
    Face faces[2];
    for (Face& face : faces) {
        uint32_t extra = 0;
        uint32_t kerning = 0;
        if (!r.Get(face.ascent) || !r.Get(face.descent) || !r.Get(face.lineHeight) ||
            !r.GetBytes(face.latin.data(), sizeof(face.latin)) || !r.Get(extra) ||
            extra > std::size(kExtraCodePoints)) {
            return false;
        }
        face.extra.resize(extra);
        for (auto& [cp, g] : face.extra) {
            if (!r.Get(cp) || !r.Get(g)) {
                return false;
            }
        }
        // Kerning indexes this table without looking at its size, so only the exact count is
        // accepted.
        if (!r.Get(kerning) || kerning != kKernedCount * kKernedCount) {
            return false;
        }
        face.kerning.resize(kerning);
        if (!r.GetBytes(face.kerning.data(), kerning * sizeof(float))) {
            return false;
        }
    }
    std::vector<uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    if (!r.GetBytes(pixels.data(), pixels.size()) || !r.AtEnd()) {
        return false;
    }
    regular_ = std::move(faces[0]);
    bold_ = std::move(faces[1]);
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
    return true;
}

const FontAtlas::Glyph& FontAtlas::Find(Weight weight, uint32_t codePoint) const {
    const Face& face = FaceOf(weight);
    if (codePoint < 256) {
        const Glyph& g = face.latin[codePoint];
        // A zero advance marks a slot that was never baked. Codes 128 to 255 have slots but
        // BakeFace skips them, so 0xE9 ends up as '?'.
        if (g.advance > 0.0f) {
            return g;
        }
    } else {
        auto it = std::lower_bound(face.extra.begin(), face.extra.end(), codePoint,
                                   [](const auto& e, uint32_t cp) { return e.first < cp; });
        if (it != face.extra.end() && it->first == codePoint) {
            return it->second;
        }
    }
    return face.latin['?'];
}

float FontAtlas::Kerning(Weight weight, uint32_t left, uint32_t right) const {
    const Face& face = FaceOf(weight);
    if (left < kFirstKerned || right < kFirstKerned || left >= kFirstKerned + kKernedCount ||
        right >= kFirstKerned + kKernedCount || face.kerning.empty()) {
        return 0.0f;
    }
    // For 'A' (65) before 'V' (86) this is (65 - 32) * 95 + (86 - 32) = 3189.
    return face.kerning[(left - kFirstKerned) * kKernedCount + (right - kFirstKerned)];
}

float FontAtlas::MeasureLine(Weight weight, std::string_view line) const {
    float width = 0.0f;
    // Zero lies below kFirstKerned, so the first character of a line gets no kerning.
    uint32_t previous = 0;
    for (std::size_t i = 0; i < line.size();) {
        const uint32_t cp = NextCodePoint(line, i);
        width += Kerning(weight, previous, cp) + Find(weight, cp).advance;
        previous = cp;
    }
    return width;
}

// The caller must keep i below text.size(). Each call moves i on by at least one byte, even on
// malformed input, so a loop over the text ends.
uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    int extra = 0;
    uint32_t cp = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++i;
        return '?';
    }
    for (int k = 1; k <= extra; ++k) {
        const std::size_t at = i + static_cast<std::size_t>(k);
        // A sequence cut short leaves i on the byte that broke it, which is then decoded on its
        // own: 0xC3 followed by 'A' reads as '?' and then 'A'.
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) {
            i = at;
            return '?';
        }
        // Each following byte adds six bits. The euro sign, E2 82 AC, goes from 0x02 to 0x82 to
        // 0x20AC.
        cp = (cp << 6) | (byte(at) & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace platform::gl
