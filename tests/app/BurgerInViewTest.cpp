#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/BurgerRect.h"
#include "app/GameInPlay.h"
#include "platform/PreferenceStore.h"
#include "platform/TouchScreen.h"
#include "platform/render/Camera.h"
#include "scenes/SliceTemplates.h"

namespace app_test {
namespace {

using stacking::InputManager;

constexpr float kWidth = 1080.0f;
constexpr float kHeight = 1920.0f;
// The head-up counters cover the screen down to here.
constexpr float kHudBottom = 160.0f;
// The least of the burger that counts as seen, in pixels each way: a seventh of the screen's
// width.
constexpr float kLeastSeen = 150.0f;

// The worst frame of a phase, and how many frames lost sight of the burger.
struct PhaseView {
    const char* name = "";
    int frames = 0;
    int lost = 0;
    float leastWidth = kWidth;
    float leastHeight = kHeight;
    int firstLost = -1;
    app::ScreenRect worst;
};

class BurgerInViewTest : public GameInPlayTest {
protected:
    enum Phase { kStacking, kHandOver, kRide, kBoost, kFinish, kPhases };

    Phase CurrentPhase() {
        if (Car().IsFinishSpeedUp()) {
            return kFinish;
        }
        if (Car().IsSpeedUp()) {
            return kBoost;
        }
        if (Input().CurrentPhaseType() == InputManager::PhaseType::PickUp) {
            return kRide;
        }
        return Stack().IsWaitLastSlice() ? kHandOver : kStacking;
    }

    // One frame, then the burger's rectangle checked: enough of it below the counters and on
    // screen; during the ride and the boost, its top (the bread top) below the counters too.
    void Frame() {
        Frames(1);
        ++frame_;
        PhaseView& view = views_[CurrentPhase()];
        ++view.frames;
        if (CurrentPhase() == kRide && rideGlideFrames_ < 0) {
            const platform::Transform& camera = Camera().GetTransform();
            if (camera.Parent() == &Camera().parentCamCar->GetTransform() &&
                platform::Distance(camera.LocalPosition(), platform::Vec3::Zero()) <= 0.01f &&
                Car().parentCamPickUp->GetTransform().LocalPosition().y ==
                    Car().camPosYByIngredients.Evaluate(
                        static_cast<float>(Stack().allSlices.size()))) {
                rideGlideFrames_ = view.frames;
                slicesInTheRide_ = Stack().allSlices.size();
            }
        }
        app::ScreenRect r;
        bool seen = app::BurgerScreenRect(World(), {kWidth, kHeight}, r);
        const float width = seen ? std::min(r.right, kWidth) - std::max(r.left, 0.0f) : 0.0f;
        const float height =
            seen ? std::min(r.bottom, kHeight) - std::max(r.top, kHudBottom) : 0.0f;
        seen = seen && width >= kLeastSeen && height >= kLeastSeen;
        const Phase phase = CurrentPhase();
        if (seen && (phase == kRide || phase == kBoost)) {
            seen = r.top >= kHudBottom;
        }
        if (width < view.leastWidth || height < view.leastHeight || !seen) {
            view.worst = r;
        }
        view.leastWidth = std::min(view.leastWidth, width);
        view.leastHeight = std::min(view.leastHeight, height);
        if (!seen) {
            if (view.lost == 0) {
                view.firstLost = view.frames;
            }
            ++view.lost;
        }
    }

    // A level at "Ingredients" `ingredients`: every wave dropped over the burger, the car
    // driven straight, the boost tapped eight times a second, on to the win panel.
    void PlayALevel(int ingredients) {
        runner_.Store().WriteInt("Ingredients", ingredients);
        StartPlay();
        platform::TouchScreen& touch = runner_.Engine().GetTouch();
        const float aim = scenes::kSliceRadius * 0.5f;
        while (!Stack().IsWaitLastSlice() && frame_ < 60 * 200) {
            if (!Stack().CurrentSlice().empty() && std::fabs(LowestOffset()) <= aim) {
                touch.Down(1, 540.0f, 1100.0f);
                Frame();
                touch.Up(1);
            }
            Frame();
        }
        while (Input().CurrentPhaseType() != InputManager::PhaseType::Boost && frame_ < 60 * 300) {
            Frame();
        }
        int boostFrames = 0;
        while (Car().IsSpeedUp() && boostFrames < 60 * 20) {
            if (boostFrames % 8 == 0) {
                touch.Down(1, 540.0f, 1300.0f);
            } else if (boostFrames % 8 == 1) {
                touch.Up(1);
            }
            Frame();
            ++boostFrames;
        }
        touch.Up(1);
        while (Game().inGame && frame_ < 60 * 400) {
            Frame();
        }
    }

    void Report(int ingredients) {
        std::printf(
            "Ingredients %3d: %zu slices ride; the camera settles on the ride station %.2f s "
            "into the ride, %.2f s after the stacking ended\n",
            ingredients, slicesInTheRide_, rideGlideFrames_ / 60.0f,
            (rideGlideFrames_ + views_[kHandOver].frames) / 60.0f);
        const char* names[] = {"stacking", "hand-over", "ride", "boost", "finish"};
        for (int p = 0; p < kPhases; ++p) {
            const PhaseView& v = views_[p];
            std::printf(
                "Ingredients %3d %-9s %5d frames (%5.1f s), %4d lost (first at %d), least seen "
                "%4.0f x %4.0f px, worst rect [%.0f %.0f %.0f %.0f]\n",
                ingredients, names[p], v.frames, v.frames / 60.0f, v.lost, v.firstLost,
                v.leastWidth, v.leastHeight, v.worst.left, v.worst.top, v.worst.right,
                v.worst.bottom);
        }
    }

    PhaseView views_[kPhases];
    int frame_ = 0;
    int rideGlideFrames_ = -1;
    std::size_t slicesInTheRide_ = 0;
};

class BurgerInViewLevels : public BurgerInViewTest, public ::testing::WithParamInterface<int> {};

// The camera keeps the burger on screen, below the counters, in every frame of every phase of
// a whole level, from the default burger to the tallest.
TEST_P(BurgerInViewLevels, TheBurgerIsOnScreenInEveryFrameOfAWholeLevel) {
    PlayALevel(GetParam());
    Report(GetParam());
    EXPECT_GT(rideGlideFrames_, 0);
    EXPECT_LT(rideGlideFrames_, 60 * 2) << "the camera glides into the ride station";
    EXPECT_FALSE(Game().inGame) << "the level was won";
    for (const PhaseView& v : views_) {
        EXPECT_GT(v.frames, 0);
        EXPECT_EQ(v.lost, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Slices, BurgerInViewLevels, ::testing::Values(0, 40, 100),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Ingredients" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace app_test
