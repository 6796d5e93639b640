/*
 * Checks UTF-8 decoding, then a font atlas's glyph lookup, line measuring, saving and loading, and
 * last how baking refuses bytes that hold no font. The tests of a baked atlas share one, taken
 * from the renderer assets before the first of them runs and deleted after the last. Where no font
 * was baked the pointer stays null and those tests are skipped, while the decoding and refusal
 * tests need no font and still run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gl/FontAtlas.h"
#include "support/GameRendererAssets.h"

namespace {

using platform::gl::FontAtlas;
using platform::gl::NextCodePoint;

TEST(NextCodePointTest, DecodesUtf8AndReplacesWhatIsMalformed) {
    // One, two, three and four byte sequences, then two malformed bytes: FF can never start a
    // sequence and the last C3 lacks its second byte. C3 97 decodes as 3 * 64 + 23 = 215, which is
    // D7.
    const std::string_view text = "a\xC3\x97\xE2\x82\xAC\xF0\x9F\x8D\x94\xFF\xC3";
    std::size_t i = 0;
    EXPECT_EQ(NextCodePoint(text, i), 'a');
    EXPECT_EQ(NextCodePoint(text, i), 0xD7u);
    EXPECT_EQ(NextCodePoint(text, i), 0x20ACu);
    EXPECT_EQ(NextCodePoint(text, i), 0x1F354u);
    EXPECT_EQ(NextCodePoint(text, i), static_cast<uint32_t>('?'));
    EXPECT_EQ(NextCodePoint(text, i), static_cast<uint32_t>('?'));
    // The cut-off sequence must not push the index past the end, or a loop running until the size
    // would read on.
    EXPECT_EQ(i, text.size());
}

class FontAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        FontAtlas font = testing_support::GameRendererAssets().font;
        // Only a baked font goes to the heap, so a null pointer is the one sign of a missing font.
        if (font.Baked()) {
            atlas_ = new FontAtlas(std::move(font));
        }
    }
    static void TearDownTestSuite() {
        delete atlas_;
        atlas_ = nullptr;
    }
    void SetUp() override {
        // Skipping here keeps the test body from running, which is why the bodies use the pointer
        // unchecked.
        if (!atlas_) {
            GTEST_SKIP() << "DejaVu fonts are not installed (fonts-dejavu-core)";
        }
    }
    static FontAtlas* atlas_;
};

FontAtlas* FontAtlasTest::atlas_ = nullptr;

TEST_F(FontAtlasTest, GlyphsHaveQuadsInsideTheAtlasAndSpacesOnlyAdvance) {
    const FontAtlas::Glyph& a = atlas_->Find(FontAtlas::Weight::Regular, 'A');
    EXPECT_TRUE(a.hasQuad);
    EXPECT_GT(a.advance, 10.0f);
    EXPECT_GE(a.u0, 0.0f);
    EXPECT_LE(a.u1, 1.0f);
    EXPECT_LE(a.v1, 1.0f);
    // Glyph y grows downwards from the baseline, so a top edge above it is negative.
    EXPECT_LT(a.y0, 0.0f) << "capitals rise above the baseline";
    const FontAtlas::Glyph& space = atlas_->Find(FontAtlas::Weight::Regular, ' ');
    EXPECT_FALSE(space.hasQuad);
    EXPECT_GT(space.advance, 0.0f);
}

TEST_F(FontAtlasTest, MissingCharactersFallBackToAQuestionMark) {
    const FontAtlas::Glyph& q = atlas_->Find(FontAtlas::Weight::Bold, '?');
    // Addresses are compared, not contents: a missing character must yield the very glyph stored
    // for the question mark.
    EXPECT_EQ(&atlas_->Find(FontAtlas::Weight::Bold, 0x1F354u), &q);
    EXPECT_NE(&atlas_->Find(FontAtlas::Weight::Bold, 0x20ACu), &q) << "the euro sign is baked";
}

TEST_F(FontAtlasTest, BoldIsWiderAndLinesMeasureTheirAdvances) {
    const float regular = atlas_->MeasureLine(FontAtlas::Weight::Regular, "Level 12");
    const float bold = atlas_->MeasureLine(FontAtlas::Weight::Bold, "Level 12");
    EXPECT_GT(bold, regular);
    // Two letters make one pair, so the kerning is added once and the advance twice.
    EXPECT_NEAR(atlas_->MeasureLine(FontAtlas::Weight::Regular, "ii"),
                2.0f * atlas_->Find(FontAtlas::Weight::Regular, 'i').advance +
                    atlas_->Kerning(FontAtlas::Weight::Regular, 'i', 'i'),
                1e-4f);
    EXPECT_NEAR(
        atlas_->Ascent(FontAtlas::Weight::Regular) + atlas_->Descent(FontAtlas::Weight::Regular),
        FontAtlas::kBasePixels, 0.5f);
}

TEST_F(FontAtlasTest, SavedBytesLoadBackAsTheSameAtlas) {
    const std::vector<uint8_t> saved = atlas_->Save(42);
    FontAtlas loaded;
    ASSERT_TRUE(loaded.Load(saved, 42));
    EXPECT_EQ(loaded.Pixels(), atlas_->Pixels());
    EXPECT_EQ(loaded.Height(), atlas_->Height());
    const FontAtlas::Glyph& a = loaded.Find(FontAtlas::Weight::Bold, 0x20ACu);
    const FontAtlas::Glyph& b = atlas_->Find(FontAtlas::Weight::Bold, 0x20ACu);
    EXPECT_EQ(a.u0, b.u0);
    EXPECT_EQ(a.advance, b.advance);
    // Letter pairs such as AV are commonly kerned, so equal widths speak for the kerning as well
    // as the advances.
    EXPECT_EQ(loaded.MeasureLine(FontAtlas::Weight::Regular, "AVATAR"),
              atlas_->MeasureLine(FontAtlas::Weight::Regular, "AVATAR"));
}

TEST_F(FontAtlasTest, SavedBytesFromOtherFontsOrDamagedAreRefused) {
    const std::vector<uint8_t> saved = atlas_->Save(42);
    std::vector<uint8_t> flipped = saved;
    // One bit changes and the length does not, so a check of the size alone would let this case
    // through.
    flipped[flipped.size() / 2] ^= 0x10;
    const std::vector<uint8_t> cut(saved.begin(), saved.begin() + saved.size() / 3);
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        uint64_t key;
    };
    const Case cases[] = {
        {"another key", saved, 43},
        {"a flipped bit", flipped, 42},
        {"a third of it", cut, 42},
        {"nothing", {}, 42},
    };
    for (const Case& c : cases) {
        FontAtlas loaded;
        EXPECT_FALSE(loaded.Load(c.bytes, c.key)) << c.what;
        // A refused load must also leave the atlas unbaked, not half filled.
        EXPECT_FALSE(loaded.Baked()) << c.what;
    }
}

TEST(FontAtlasBakeTest, BytesThatAreNoFontAreRefused) {
    const std::vector<uint8_t> junk(4096, 0x5A);
    const std::vector<uint8_t> tiny(5, 0);
    // The first is long enough to hold a font header, the second is shorter than the 12 bytes such
    // a header takes.
    for (const std::vector<uint8_t>* bytes : {&junk, &tiny}) {
        FontAtlas font;
        std::string error;
        EXPECT_FALSE(font.Bake(*bytes, *bytes, error));
        EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
        EXPECT_FALSE(font.Baked());
    }
}

}  // namespace
