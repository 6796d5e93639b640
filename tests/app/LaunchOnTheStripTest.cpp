#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/GameInPlay.h"
#include "platform/PreferenceStore.h"
#include "platform/TouchScreen.h"
#include "scenes/RoadTemplates.h"
#include "stacking/SliceBehaviour.h"

namespace app_test {
namespace {

struct Throw {
    int power;
    int ingredients;
};

class LaunchOnTheStripTest : public GameInPlayTest, public ::testing::WithParamInterface<Throw> {};

// However hard the "Power" upgrade throws them, the launched slices come to rest between the
// strip's walls, on the strip: the slice that decides the result lies on a zone.
TEST_P(LaunchOnTheStripTest, EveryLaunchedSliceRestsBetweenTheWalls) {
    runner_.Store().WriteInt("Power", GetParam().power);
    runner_.Store().WriteInt("Ingredients", GetParam().ingredients);
    StartPlay();
    StackEveryWave();
    ASSERT_TRUE(FramesUntil([this] { return Car().IsSpeedUp(); }, 60 * 80));
    platform::TouchScreen& touch = runner_.Engine().GetTouch();
    for (int frame = 0; Car().IsSpeedUp() && frame < 60 * 20; ++frame) {
        if (frame % 6 == 0) {
            touch.Down(1, 540.0f, 1300.0f);
        } else if (frame % 6 == 1) {
            touch.Up(1);
        }
        Frames(1);
    }
    touch.Up(1);
    ASSERT_TRUE(FramesUntil([this] { return Car().HasResult(); }, 60 * 30));
    const float surface = Car().GetTransform().Position().y;
    ASSERT_FALSE(Stack().allSlices.empty());
    for (const auto& slice : Stack().allSlices) {
        const platform::Vec3 p = slice->GetTransform().Position();
        EXPECT_LE(std::fabs(p.x), scenes::kRoadWidth * 0.5f) << slice->Object().Name();
        // Pressed a little into the floor in a pile at the backstop, at worst.
        EXPECT_GT(p.y, surface - 0.3f) << slice->Object().Name();
    }
    EXPECT_STATE("\"result\":{\"multiplierText\":\"Multiplier : ");
    EXPECT_NOT_STATE("\"multiplierText\":\"Multiplier : 1\"");

    // Through the flash and the win panel the slices come to rest and leave the simulation,
    // where they lie, still on the strip.
    Frames(60 * 6);
    int settled = 0;
    for (const auto& slice : Stack().allSlices) {
        settled += slice->IsSettled() ? 1 : 0;
        const platform::Vec3 p = slice->GetTransform().Position();
        EXPECT_LE(std::fabs(p.x), scenes::kRoadWidth * 0.5f) << slice->Object().Name();
        EXPECT_GT(p.y, surface - 0.3f) << slice->Object().Name();
    }
    EXPECT_GT(settled * 10, static_cast<int>(Stack().allSlices.size()) * 9);
}

INSTANTIATE_TEST_SUITE_P(Levels, LaunchOnTheStripTest,
                         ::testing::Values(Throw{0, 0}, Throw{10, 0}, Throw{20, 0}, Throw{30, 0},
                                           Throw{40, 0}, Throw{50, 0}, Throw{10, 20}, Throw{30, 20},
                                           Throw{50, 20}, Throw{0, 100}),
                         [](const ::testing::TestParamInfo<Throw>& info) {
                             return "Power" + std::to_string(info.param.power) + "Ingredients" +
                                    std::to_string(info.param.ingredients);
                         });

}  // namespace
}  // namespace app_test
