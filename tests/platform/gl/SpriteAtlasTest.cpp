/*
 * Builds one atlas from three disc pictures and checks how names resolve and where the pictures
 * land in the pixels. The suite makes the atlas once, before its first test, and the tests read
 * that same instance, so a test that changed it would affect the others. Names go in through Find,
 * which gives a sprite, and Knows, which says whether the name is registered. The last test
 * follows a sprite's UV box back to bytes in Pixels.
 */
#include <gtest/gtest.h>

#include "platform/gl/SpriteAtlas.h"
#include "platform/render/SpriteArt.h"
#include "platform/render/SpritePainter.h"

namespace {

using platform::gl::SpriteAtlas;

// The circle is centred on the origin, so the middle of a picture lies well inside the disc; the
// pixel test samples there.
void PaintDisc(platform::SpritePainter& p) {
    p.Fill(
        [](platform::Vec2 q) {
            return platform::sdf::Circle(q, {0.0f, 0.0f}, 0.8f);
        },
        platform::Color::White());
}

// Pictures named in the ways the registry must match.
constexpr platform::SpriteArt kArts[] = {
    {"hand", PaintDisc},
    {"speaker_off", PaintDisc},
    {"tap_zone", PaintDisc},
};

class SpriteAtlasTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        atlas_ = new SpriteAtlas();
        atlas_->Build(kArts);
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
    // Find gives a usable Rect even for a name it does not have, so Knows is the way to tell the
    // two apart.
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
    // Sharing the first seven letters with speaker_off is not enough for a match.
    EXPECT_FALSE(atlas_->Knows("speakers"));
}

TEST_F(SpriteAtlasTest, EachPictureHasItsOwnCell) {
    const SpriteAtlas::Sprite& hand = atlas_->Find("hand");
    const SpriteAtlas::Sprite& zone = atlas_->Find("tap_zone");
    ASSERT_EQ(hand.shape, SpriteAtlas::Shape::Picture);
    ASSERT_EQ(zone.shape, SpriteAtlas::Shape::Picture);
    // Two boxes are apart if one ends before the other begins on either axis; <= lets neighbouring
    // cells share an edge.
    EXPECT_TRUE(hand.u1 <= zone.u0 || zone.u1 <= hand.u0 || hand.v1 <= zone.v0 ||
                zone.v1 <= hand.v0);
    // The disc's centre is painted white and opaque, premultiplied.
    const int x = static_cast<int>((hand.u0 + hand.u1) * 0.5f * atlas_->Width());
    const int y = static_cast<int>((hand.v0 + hand.v1) * 0.5f * atlas_->Height());
    // Rows are Width pixels long with four bytes each: in an atlas 100 wide, x 10 and y 2 give
    // (200 + 10) * 4 = 840.
    const std::size_t at = static_cast<std::size_t>((y * atlas_->Width() + x) * 4);
    EXPECT_EQ(atlas_->Pixels()[at], 255);
    EXPECT_EQ(atlas_->Pixels()[at + 3], 255);
}

}  // namespace
