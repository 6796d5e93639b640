// The title screen as a player first sees it, drawn offscreen through the real renderer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameAppFixture.h"
#include "platform/World.h"
#include "platform/offscreen/OffscreenRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleField.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiHitTester.h"
#include "platform/ui/UiRect.h"
#include "support/GameRendererAssets.h"

namespace {

// The size of the captured picture and also of the screen used to place the probe point. Both must
// use the same values, or the probe would read the wrong pixel.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// Adds an offscreen renderer to the game fixture. Where none can be created, SetUp skips the test
// and its body does not run, so the tests use the renderer without checking it.
class TitleScreenRenderTest : public app_test::GameAppTest {
protected:
    void SetUp() override {
        std::string error;
        renderer_ = platform::offscreen::OffscreenRenderer::Create(
            testing_support::GameRendererAssets(), error);
        if (!renderer_) {
            GTEST_SKIP() << "no offscreen GL: " << error;
        }
    }

    // Draws the world as it stands now, so the game must have been run to the wanted moment first.
    // A failed capture is recorded but still returns; the caller checks the size before reading
    // pixels.
    std::vector<uint8_t> Capture() {
        std::vector<uint8_t> rgba;
        std::string error;
        EXPECT_TRUE(renderer_->Capture(runner_.Engine().GetWorld(), particles_, kWidth, kHeight,
                                       rgba, error))
            << error;
        return rgba;
    }
    // Pixels lie row by row, four bytes each, and fractions are cut off: x 10.7 and y 2 give byte
    // (2 * 540 + 10) * 4 = 4360, plus c for the channel. The point must lie inside the picture.
    static int Channel(const std::vector<uint8_t>& rgba, float x, float y, int c) {
        const std::size_t i =
            (static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)) * 4;
        return rgba[i + static_cast<std::size_t>(c)];
    }

    std::unique_ptr<platform::offscreen::OffscreenRenderer> renderer_;
    platform::ParticleField particles_;
};

TEST_F(TitleScreenRenderTest, TheTitleScreenIsDrawnWithItsStartButton) {
    Run("seconds 2");
    platform::World& world = runner_.Engine().GetWorld();
    const platform::SceneObject* start = world.FindByName("StartButton");
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(start->ActiveInHierarchy());
    const std::vector<uint8_t> rgba = Capture();
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(kWidth * kHeight * 4));

    const platform::Camera* camera = world.FindInstance<platform::Camera>();
    ASSERT_NE(camera, nullptr);
    // Adding 0.5 before the cut to int rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
    const int bg[3] = {static_cast<int>(camera->background.r * 255 + 0.5f),
                       static_cast<int>(camera->background.g * 255 + 0.5f),
                       static_cast<int>(camera->background.b * 255 + 0.5f)};
    int different = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // The comparison is done last and adds 1 or 0. A pixel off by 4 in each of the three
        // channels sums to 12 and still counts as background; 13 does not. Alpha is ignored.
        different += std::abs(rgba[i] - bg[0]) + std::abs(rgba[i + 1] - bg[1]) +
                         std::abs(rgba[i + 2] - bg[2]) >
                     12;
    }
    // A twentieth of the picture, 25920 pixels.
    EXPECT_GT(different, kWidth * kHeight / 20) << "more than the sky is drawn";

    // Inside the button near its left edge, clear of the label and the rounded corners.
    const platform::Vec2 screen{static_cast<float>(kWidth), static_cast<float>(kHeight)};
    const platform::Canvas* canvas = platform::UiHitTester::CanvasOf(*start);
    ASSERT_NE(canvas, nullptr);
    // The button's box is in canvas units and depends on the screen size, so it is resolved for
    // the captured size and the probe point is then converted to pixels.
    const platform::UiRect::Box box =
        start->GetComponent<platform::UiRect>()->CanvasBox(canvas->SizeFor(screen));
    const platform::Vec2 probe = canvas->CanvasToScreen(
        {box.min.x + box.size.x * 0.08f, box.min.y + box.size.y * 0.5f}, screen);
    // The drawn pixel should show the image's own colour, within 3 steps of 255 per channel.
    const platform::Color expected = start->GetComponent<platform::Image>()->color;
    const float want[3] = {expected.r, expected.g, expected.b};
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(Channel(rgba, probe.x, probe.y, c), want[c] * 255.0f, 3.0f)
            << "channel " << c << " of the start button";
    }
}

TEST_F(TitleScreenRenderTest, TheSimulatorWritesAScreenshot) {
    const std::string path = dir_.Path() + "/title.png";
    Run("seconds 1\nscreenshot " + path + " 270 480");
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << err_.str();
    // Zeroed, so a file that is too short fails the comparison instead of leaving stray bytes in
    // it.
    char signature[8] = {};
    in.read(signature, 8);
    // A PNG file begins with one non-text byte followed by these three letters, hence the offset
    // of 1. The picture's content is not checked here.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
}

}  // namespace
