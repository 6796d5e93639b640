/*
 * Paints the pictures into one RGBA sheet and maps names to shapes or to places on that sheet.
 * Build lists the built-in shapes, adds an entry with texture coordinates for each painted
 * picture, then sorts the entries. Find and Knows both go through Lookup, a binary search that
 * relies on that order. Another Build replaces the entries, so references from Find should not be
 * kept across it.
 */
#include "platform/gl/SpriteAtlas.h"

#include <algorithm>

#include "platform/render/SpritePainter.h"

namespace platform::gl {

namespace {

constexpr int kColumns = 8;
// Transparent texels around each picture, so filtering never pulls in a neighbour.
constexpr int kGutter = 2;

// Orders names as the registry matches them: letters in either case alike, and '_', '-' and
// ' ' skipped, so "TapZone", "tap_zone" and "Tap zone" are one name.
int CompareNames(std::string_view a, std::string_view b) {
    auto skip = [](char c) { return c == '_' || c == '-' || c == ' '; };
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    std::size_t i = 0;
    std::size_t j = 0;
    for (;;) {
        while (i < a.size() && skip(a[i])) {
            ++i;
        }
        while (j < b.size() && skip(b[j])) {
            ++j;
        }
        // A name that runs out first sorts first: "rounded" against "rounded_small" gives 0 - 1 =
        // -1, while two that end together give 0.
        if (i == a.size() || j == b.size()) {
            return (i == a.size() ? 0 : 1) - (j == b.size() ? 0 : 1);
        }
        const char x = lower(a[i++]);
        const char y = lower(b[j++]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
}

}  // namespace

void SpriteAtlas::Build(std::span<const SpriteArt> arts) {
    entries_ = {
        {"rect", {Shape::Rect}},
        {"rounded", {Shape::RoundedRect, 32.0f}},
        {"rounded_small", {Shape::RoundedRect, 16.0f}},
        {"panel", {Shape::RoundedRect, 56.0f}},
        {"pill", {Shape::Pill}},
        {"circle", {Shape::Ellipse}},
    };
    const int cell = kCellPixels + 2 * kGutter;
    // Rounds up to whole rows: 9 pictures give (9 + 7) / 8 = 2.
    const int rows = (static_cast<int>(arts.size()) + kColumns - 1) / kColumns;
    width_ = kColumns * cell;
    height_ = rows * cell;
    pixels_.assign(static_cast<std::size_t>(width_ * height_ * 4), 0);
    for (std::size_t i = 0; i < arts.size(); ++i) {
        // Picture 10 lands in column 2, row 1, moved in by the gutter.
        const int x = static_cast<int>(i) % kColumns * cell + kGutter;
        const int y = static_cast<int>(i) / kColumns * cell + kGutter;
        // The stride is the whole sheet's row, so the painter writes in place.
        SpritePainter painter(&pixels_[static_cast<std::size_t>((y * width_ + x) * 4)], width_ * 4,
                              kCellPixels);
        arts[i].paint(painter);
        Sprite s;
        s.shape = Shape::Picture;
        s.u0 = static_cast<float>(x) / static_cast<float>(width_);
        s.v0 = static_cast<float>(y) / static_cast<float>(height_);
        s.u1 = static_cast<float>(x + kCellPixels) / static_cast<float>(width_);
        s.v1 = static_cast<float>(y + kCellPixels) / static_cast<float>(height_);
        entries_.push_back({arts[i].name, s});
    }
    // Must use the same comparison as Lookup, or the binary search misses entries.
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return CompareNames(a.name, b.name) < 0; });
}

const SpriteAtlas::Entry* SpriteAtlas::Lookup(std::string_view name) const {
    auto it = std::lower_bound(
        entries_.begin(), entries_.end(), name,
        [](const Entry& e, std::string_view n) { return CompareNames(e.name, n) < 0; });
    // lower_bound yields the first entry not below the name, which may be a different one, hence
    // the equality check.
    return it != entries_.end() && CompareNames(it->name, name) == 0 ? &*it : nullptr;
}

const SpriteAtlas::Sprite& SpriteAtlas::Find(std::string_view name) const {
    // Static, so the reference returned for an unknown name stays valid; Knows tells that case
    // apart.
    static const Sprite kPlain;
    const Entry* e = Lookup(name);
    return e ? e->sprite : kPlain;
}

bool SpriteAtlas::Knows(std::string_view name) const {
    return Lookup(name) != nullptr;
}

}  // namespace platform::gl
