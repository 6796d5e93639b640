#include <gtest/gtest.h>

#include <string>

#include "scenes/meshes/BlockLetters.h"

using platform::Mesh;

namespace {

constexpr float kPixel = 0.1f;

TEST(BlockLetters, EachRunOfPixelsIsOneBox) {
    // I: a full bar on top and at the bottom, one pixel down the middle in between.
    const Mesh i = scenes::BuildBlockText("I", kPixel, 0.02f);
    EXPECT_EQ(i.vertices.size(), 7u * 24u);
    EXPECT_NEAR(i.GetBounds().extents.x, 2.5f * kPixel, 1e-5f);
    EXPECT_NEAR(i.GetBounds().extents.y, 3.5f * kPixel, 1e-5f);
    EXPECT_NEAR(i.GetBounds().extents.z, 0.01f, 1e-5f);
}

TEST(BlockLetters, TextIsCentredAndUnknownSignsAreBlank) {
    const Mesh word = scenes::BuildBlockText("GREAT", kPixel, 0.02f);
    EXPECT_NEAR(word.GetBounds().centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(word.GetBounds().extents.x, 0.5f * (5 * 6 - 1) * kPixel, 1e-5f);
    EXPECT_EQ(scenes::BuildBlockText("I?I", kPixel, 0.02f).vertices.size(),
              scenes::BuildBlockText("I I", kPixel, 0.02f).vertices.size());
    EXPECT_TRUE(scenes::BuildBlockText("great", kPixel, 0.02f).vertices.empty());
}

// The zones' worth: figures and a point draw, the point low on the line.
TEST(BlockLetters, FiguresAndThePointDraw) {
    EXPECT_EQ(scenes::BuildBlockText("1", kPixel, 0.02f).vertices.size(), 7u * 24u);
    const Mesh point = scenes::BuildBlockText(".", kPixel, 0.02f);
    EXPECT_EQ(point.vertices.size(), 2u * 24u);
    EXPECT_NEAR(point.GetBounds().centre.y, -2.5f * kPixel, 1e-5f);
    for (char c = '0'; c <= '9'; ++c) {
        EXPECT_FALSE(scenes::BuildBlockText(std::string(1, c), kPixel, 0.02f).vertices.empty())
            << c;
    }
}

}  // namespace
