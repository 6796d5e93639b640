#include <gtest/gtest.h>

#include <string>

#include "app/GameInPlay.h"
#include "stacking/SliceBehaviour.h"
#include "stacking/StackManager.h"

namespace app_test {
namespace {

class StackingSimTest : public GameInPlayTest {};

// The default burger, played from the title screen through the simulator's touch screen: a tap
// in the middle of the screen whenever the lowest slice is inside the stop window (with room
// for the frame's move) stacks all eleven slices.
TEST_F(StackingSimTest, TappingInsideTheStopWindowStacksTheDefaultBurger) {
    Run("frames 3\npress StartGame\nframes 1");
    EXPECT_STATE("\"phase\":\"Slices\"");
    EXPECT_STATE("\"countSlices\":10");
    EXPECT_STATE("\"hints\":{\"stack\":true,\"move\":false,\"spam\":false}");
    EXPECT_STATE("\"isRaycast\":false,\"opaque\":false");
    EXPECT_EQ(TapThroughTheStacking(), 11);
    EXPECT_STATE("\"currentIdSlice\":11");
    EXPECT_STATE("\"wave\":[]");
    EXPECT_STATE("\"sweepOver\":true");
    EXPECT_STATE("\"hints\":{\"stack\":false");
    EXPECT_STATE("\"short\":11");
    Run("seconds 1.5");
    EXPECT_EQ(Stack().StackEndCount(), 1);
    // The bun, the eleven slices and the bread top that closed the burger.
    ASSERT_EQ(Stack().allSlices.size(), 13u);
    EXPECT_STATE("\"allSlices\":[{\"kind\":\"BottomBun\"");
    for (std::size_t i = 1; i + 1 < Stack().allSlices.size(); ++i) {
        EXPECT_FALSE(Stack().allSlices[i]->IsWaitCollide()) << "slice " << i << " never landed";
    }
}

}  // namespace
}  // namespace app_test
