/*
 * Paints each game picture into a cleared 128 by 128 cell and checks the pixels, after checking
 * that the names are in order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/render/SpritePainter.h"
#include "scenes/art/GamePictures.h"

namespace {

constexpr int kSize = 128;

TEST(GamePictures, NamesAreUniqueAndSorted) {
    const auto pictures = scenes::GamePictures();
    ASSERT_FALSE(pictures.empty());
    for (std::size_t i = 1; i < pictures.size(); ++i) {
        // Strictly less, so a repeated name fails as well as a misplaced one.
        EXPECT_LT(std::string_view(pictures[i - 1].name), std::string_view(pictures[i].name));
    }
}

TEST(GamePictures, EveryPictureCoversItsCellAndIsPremultiplied) {
    for (const platform::SpriteArt& art : scenes::GamePictures()) {
        std::vector<uint8_t> px(kSize * kSize * 4, 0);
        platform::SpritePainter painter(px.data(), kSize * 4, kSize);
        art.paint(painter);
        int covered = 0;
        int brighterThanCoverage = 0;
        for (std::size_t i = 0; i < px.size(); i += 4) {
            covered += px[i + 3] > 128;
            for (int c = 0; c < 3; ++c) {
                // With premultiplied alpha, a colour channel can't exceed its pixel's alpha.
                brighterThanCoverage += px[i + c] > px[i + 3];
            }
        }
        // 16384 / 20 is 819, so at least 820 pixels must be more than half opaque.
        EXPECT_GT(covered, kSize * kSize / 20) << art.name;
        EXPECT_EQ(brighterThanCoverage, 0) << art.name;
    }
}

}  // namespace
