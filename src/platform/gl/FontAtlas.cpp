#include "platform/gl/FontAtlas.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "stb_truetype.h"

namespace platform::gl {

namespace {

constexpr int kAtlasWidth = 1024;

// Past Latin-1: dashes, quotes, bullet, ellipsis, the euro sign, arrows, a check mark and stars.
constexpr uint32_t kExtraCodePoints[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D,
                                         0x2022, 0x2026, 0x20AC, 0x2190, 0x2191, 0x2192,
                                         0x2193, 0x2713, 0x2605, 0x2606};

bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

bool FontAtlas::Bake(const std::string& regularPath, const std::string& boldPath,
                     std::string& error) {
    width_ = kAtlasWidth;
    height_ = 0;
    pixels_.clear();
    penX_ = 0;
    penY_ = 0;
    shelfHeight_ = 0;
    if (!BakeFace(regularPath, regular_, error) || !BakeFace(boldPath, bold_, error)) {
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

bool FontAtlas::BakeFace(const std::string& path, Face& face, std::string& error) {
    std::vector<unsigned char> data;
    if (path.empty() || !ReadFile(path, data)) {
        error = "cannot read font file \"" + path + "\"";
        return false;
    }
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&info, data.data(), offset)) {
        error = "\"" + path + "\" is not a TrueType font";
        return false;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, kBasePixels);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    face.ascent = static_cast<float>(ascent) * scale;
    face.descent = static_cast<float>(-descent) * scale;
    face.lineHeight = static_cast<float>(ascent - descent + gap) * scale;

    auto bake = [&](uint32_t cp, Glyph& g) {
        const int glyphIndex = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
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
        if (penX_ + w + 1 > width_) {
            penX_ = 0;
            penY_ += shelfHeight_ + 1;
            shelfHeight_ = 0;
        }
        const int needed = (penY_ + h) * width_;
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

    face.latin = {};
    for (uint32_t cp = 32; cp < 256; ++cp) {
        if (cp >= 127 && cp < 160) {
            continue;
        }
        bake(cp, face.latin[cp]);
    }
    face.extra.clear();
    for (uint32_t cp : kExtraCodePoints) {
        Glyph g;
        if (bake(cp, g)) {
            face.extra.emplace_back(cp, g);
        }
    }
    std::sort(face.extra.begin(), face.extra.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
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

const FontAtlas::Glyph& FontAtlas::Find(Weight weight, uint32_t codePoint) const {
    const Face& face = FaceOf(weight);
    if (codePoint < 256) {
        const Glyph& g = face.latin[codePoint];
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
    return face.kerning[(left - kFirstKerned) * kKernedCount + (right - kFirstKerned)];
}

float FontAtlas::MeasureLine(Weight weight, std::string_view line) const {
    float width = 0.0f;
    uint32_t previous = 0;
    for (std::size_t i = 0; i < line.size();) {
        const uint32_t cp = NextCodePoint(line, i);
        width += Kerning(weight, previous, cp) + Find(weight, cp).advance;
        previous = cp;
    }
    return width;
}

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
        if (at >= text.size() || (byte(at) & 0xC0) != 0x80) {
            i = at;
            return '?';
        }
        cp = (cp << 6) | (byte(at) & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace platform::gl
