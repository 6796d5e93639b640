/*
 * Exercises loading the interface font through a cache, kept either as a file or in an in-memory
 * storage medium. Where a second load follows, its pixels are compared with those of the first
 * bake. Whether that load baked or read is told from outside, by the file's modification time or
 * the medium's count of replacements. A cache that cannot be written must not make the load fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/FontLocator.h"
#include "app/InterfaceFont.h"
#include "platform/MemoryMedium.h"
#include "support/TestEngine.h"

namespace {

using platform::gl::FontAtlas;

class InterfaceFontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp also keeps the test body from running, so a machine without the font
        // reports a skip instead of a failure.
        if (app::FindFontFile("DejaVuSans.ttf").empty()) {
            GTEST_SKIP() << "DejaVu fonts are not installed (fonts-dejavu-core)";
        }
    }
    std::string CachePath() const { return dir_.Path() + "/cache/font-atlas.bin"; }

    testing_support::TempDir dir_;
};

TEST_F(InterfaceFontTest, TheFirstStartBakesAndLaterStartsReadTheSameAtlasBack) {
    FontAtlas baked;
    std::string problem;
    ASSERT_TRUE(app::LoadInterfaceFont(CachePath(), baked, problem)) << problem;
    ASSERT_TRUE(std::filesystem::exists(CachePath()));
    const auto written = std::filesystem::last_write_time(CachePath());

    FontAtlas read;
    ASSERT_TRUE(app::LoadInterfaceFont(CachePath(), read, problem)) << problem;
    EXPECT_EQ(read.Pixels(), baked.Pixels());
    EXPECT_EQ(std::filesystem::last_write_time(CachePath()), written) << "read, not baked again";
}

TEST_F(InterfaceFontTest, ADamagedCacheIsBakedAgainAndReplaced) {
    FontAtlas baked;
    std::string problem;
    ASSERT_TRUE(app::LoadInterfaceFont(CachePath(), baked, problem)) << problem;
    const auto size = std::filesystem::file_size(CachePath());
    // Half the file remains, so the loader meets a cache that exists but is incomplete; the size
    // check below shows that a full file was put back.
    std::filesystem::resize_file(CachePath(), size / 2);

    FontAtlas again;
    ASSERT_TRUE(app::LoadInterfaceFont(CachePath(), again, problem)) << problem;
    EXPECT_EQ(again.Pixels(), baked.Pixels());
    EXPECT_EQ(std::filesystem::file_size(CachePath()), size);
}

TEST_F(InterfaceFontTest, ACacheThatCannotBeWrittenOnlyCostsTheBake) {
    // A file where the cache's folder should be.
    std::ofstream(dir_.Path() + "/cache") << "in the way";
    FontAtlas font;
    std::string problem;
    EXPECT_TRUE(app::LoadInterfaceFont(CachePath(), font, problem)) << problem;
    EXPECT_TRUE(font.Baked());
}

TEST_F(InterfaceFontTest, ABakeKeptInAStorageMediumIsReadBackAndReplacedWhenDamaged) {
    platform::MemoryMedium cache("font cache");
    FontAtlas baked;
    std::string problem;
    ASSERT_TRUE(app::LoadInterfaceFont(cache, baked, problem)) << problem;
    ASSERT_TRUE(cache.current.has_value());
    EXPECT_EQ(cache.replacements, 1);

    FontAtlas read;
    ASSERT_TRUE(app::LoadInterfaceFont(cache, read, problem)) << problem;
    EXPECT_EQ(read.Pixels(), baked.Pixels());
    EXPECT_EQ(cache.replacements, 1) << "read, not baked again";

    // Copied before one bit in the middle is flipped. The length stays the same, so only a check
    // of the contents can notice, and the new bake must reproduce these bytes exactly.
    const std::string whole = *cache.current;
    (*cache.current)[whole.size() / 2] ^= 0x01;
    FontAtlas again;
    ASSERT_TRUE(app::LoadInterfaceFont(cache, again, problem)) << problem;
    EXPECT_EQ(again.Pixels(), baked.Pixels());
    EXPECT_EQ(cache.replacements, 2);
    EXPECT_EQ(*cache.current, whole);

    cache.failReplacing = "storage is full";
    // Emptied so that the load has to bake and try to store; an intact copy would be read and the
    // failure never reached.
    cache.current.reset();
    FontAtlas unkept;
    EXPECT_TRUE(app::LoadInterfaceFont(cache, unkept, problem)) << "only costs the bake";
    EXPECT_EQ(unkept.Pixels(), baked.Pixels());
}

}  // namespace
