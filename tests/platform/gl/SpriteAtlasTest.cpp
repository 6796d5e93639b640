#include <gtest/gtest.h>

#include "platform/gl/SpriteArt.h"
#include "platform/gl/SpriteAtlas.h"

namespace {

using platform::gl::SpriteAtlas;

class SpriteAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        atlas_ = new SpriteAtlas();
        atlas_->Build();
    }
    static void TearDownTestSuite() {
        delete atlas_;
        atlas_ = nullptr;
    }
    static SpriteAtlas* atlas_;
};

SpriteAtlas* SpriteAtlasTest::atlas_ = nullptr;

TEST_F(SpriteAtlasTest, UnknownNamesAndTheEmptyNameDrawAPlainRect) {
    EXPECT_EQ(atlas_->Find("").shape, SpriteAtlas::Shape::Rect);
    EXPECT_EQ(atlas_->Find("no such sprite").shape, SpriteAtlas::Shape::Rect);
    EXPECT_FALSE(atlas_->Knows("no such sprite"));
}

TEST_F(SpriteAtlasTest, ShapesAreKnownByName) {
    EXPECT_EQ(atlas_->Find("rounded").shape, SpriteAtlas::Shape::RoundedRect);
    EXPECT_EQ(atlas_->Find("rounded").cornerRadius, 32.0f);
    EXPECT_EQ(atlas_->Find("pill").shape, SpriteAtlas::Shape::Pill);
    EXPECT_EQ(atlas_->Find("circle").shape, SpriteAtlas::Shape::Ellipse);
}

TEST_F(SpriteAtlasTest, NamesMatchWhateverTheCaseAndSeparators) {
    EXPECT_EQ(atlas_->Find("Hand").shape, SpriteAtlas::Shape::Picture);
    EXPECT_TRUE(atlas_->Knows("TapZone"));
    EXPECT_TRUE(atlas_->Knows("tap_zone"));
    EXPECT_TRUE(atlas_->Knows("SPEAKER-OFF"));
    EXPECT_FALSE(atlas_->Knows("speakers"));
}

TEST_F(SpriteAtlasTest, EveryPictureIsPaintedInsideItsOwnCell) {
    const auto& px = atlas_->Pixels();
    for (const platform::gl::SpriteArt& art : platform::gl::SpriteArts()) {
        const SpriteAtlas::Sprite& s = atlas_->Find(art.name);
        ASSERT_EQ(s.shape, SpriteAtlas::Shape::Picture) << art.name;
        const int x0 = static_cast<int>(s.u0 * atlas_->Width() + 0.5f);
        const int y0 = static_cast<int>(s.v0 * atlas_->Height() + 0.5f);
        int covered = 0;
        for (int y = y0; y < y0 + SpriteAtlas::kCellPixels; ++y) {
            for (int x = x0; x < x0 + SpriteAtlas::kCellPixels; ++x) {
                covered += px[static_cast<std::size_t>((y * atlas_->Width() + x) * 4 + 3)] > 128;
            }
        }
        EXPECT_GT(covered, SpriteAtlas::kCellPixels * SpriteAtlas::kCellPixels / 20) << art.name;
        // Premultiplied: no colour brighter than its coverage.
        const std::size_t centre =
            static_cast<std::size_t>(((y0 + 64) * atlas_->Width() + x0 + 64) * 4);
        EXPECT_LE(px[centre], px[centre + 3]) << art.name;
    }
}

}  // namespace
