#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/GameInPlay.h"
#include "platform/Collider.h"
#include "platform/Rigidbody.h"
#include "platform/TouchScreen.h"
#include "platform/render/Camera.h"
#include "scenes/CarTemplates.h"
#include "scenes/RoadTemplates.h"
#include "scenes/SliceTemplates.h"

namespace app_test {
namespace {

using platform::Vec3;
using stacking::InputManager;
using stacking::SliceBehaviour;

constexpr float kFrame = 1.0f / 60.0f;

// The world height of the bottom (side -1) or the top (side +1) of a slice's collider.
float Face(const SliceBehaviour& slice, float side) {
    const platform::ColliderGeometry g =
        slice.Object().GetComponent<platform::Collider>()->Geometry();
    return slice.GetTransform().Position().y + g.center.y + side * g.halfExtents.y;
}

// The burger's height per slice, from the base to the highest slice under the bread top.
float HeightPerSlice(const std::vector<platform::Ref<SliceBehaviour>>& slices) {
    const std::size_t highest = slices.size() - 2;
    return (slices[highest]->GetTransform().Position().y -
            slices.front()->GetTransform().Position().y) /
           static_cast<float>(highest);
}

class StackHandOverTest : public GameInPlayTest {
protected:
    // Stacks the whole burger, then runs to the frame of the hand-over.
    void RunToTheHandOver() {
        StartPlay();
        StackEveryWave();
        ASSERT_TRUE(FramesUntil([this] { return Stack().StackEndCount() == 1; }, 120));
    }
    // Runs to the start of the ride.
    void RunToTheRide() {
        RunToTheHandOver();
        ASSERT_TRUE(FramesUntil(
            [this] { return Input().CurrentPhaseType() == InputManager::PhaseType::PickUp; }, 600));
    }
    // A slice pick-up as the road builder makes one: the trigger holder at 1.5 times its
    // size with an ordinary slice inside, on the road ahead of the car.
    platform::SceneObject& MakePickUp() {
        flow::RoadBuilder& road = Level().road;
        platform::SceneObject& volume = World().Instantiate(road.objectTriggerTemplate);
        platform::Transform& t = volume.GetTransform();
        t.SetLocalScale(t.LocalScale() * 1.5f);
        t.SetPosition(Car().GetTransform().Position() + Vec3{2.0f, 0.8f, 30.0f});
        World().Instantiate(Stack().slicesTemplates.front(), &volume);
        return volume;
    }
    SliceBehaviour& Top() { return *Stack().allSlices.back(); }
    // The pick-up particles and badges showing on the car.
    std::vector<platform::ObjectHandle> Feedback() {
        std::vector<platform::ObjectHandle> shown;
        const platform::Transform& car = Car().GetTransform();
        for (std::size_t i = 0; i < car.ChildCount(); ++i) {
            platform::SceneObject& child = car.Child(i).Object();
            if (child.Name() == "NewObjectParticles" || child.Name() == "TextAddIngredients") {
                shown.push_back(child.Handle());
            }
        }
        return shown;
    }
};

TEST_F(StackHandOverTest, TheBreadTopClosesTheBurgerWhichIsReleasedOntoTheCar) {
    StartPlay();
    StackEveryWave();
    const Vec3 cameraBefore = Camera().GetTransform().Position();
    const int pulses = runner_.Haptics().ShortCount();
    ASSERT_TRUE(FramesUntil([this] { return Stack().StackEndCount() == 1; }, 120));

    stacking::StackManager& stack = Stack();
    ASSERT_EQ(stack.allSlices.size(), 13u) << "the bun, eleven slices and the bread top";
    EXPECT_EQ(Top().Object().Name(), "BreadTop");
    // Its bottom where a twelfth slice would have swept: it falls onto the burger.
    const float sweepOfTwelve = stack.leftSpawnPos->GetTransform().Position().y +
                                stack.heightBetween * 12.0f - scenes::kSliceThickness * 0.5f;
    EXPECT_NEAR(Top().GetTransform().Position().y - scenes::kBreadTopHeight * 0.5f, sweepOfTwelve,
                1e-4f);
    EXPECT_TRUE(stack.CurrentSlice().empty());
    // The landed slices ride frozen as they were stacked; the bun and the bread top go to
    // physics.
    for (const auto& slice : stack.allSlices) {
        const bool released = slice == stack.allSlices.front() || slice == stack.allSlices.back();
        EXPECT_EQ(slice->rigid->IsKinematic(), !released) << slice->Object().Name();
    }
    EXPECT_EQ(stack.allSlices[5]->rigid->Constraints(),
              platform::RigidbodyConstraints::OnlyVerticalMotion);
    platform::Transform& food = stack.foodParent->GetTransform();
    EXPECT_EQ(food.Parent(), &Car().pickUpParent->GetTransform());
    EXPECT_NEAR(platform::Distance(food.Position(), Vec3::Zero()), 0.0f, 1e-5f);
    EXPECT_EQ(runner_.Haptics().ShortCount(), pulses + 1);
    // Raised by one step for the bread top; the scene's camera stays there, over the burger,
    // until it glides into the ride station.
    const Vec3 raised = cameraBefore + Vec3::Up() * stack.heightBetween;
    EXPECT_NEAR(platform::Distance(Camera().GetTransform().Position(), raised), 0.0f, 1e-4f);
    EXPECT_TRUE(stack.IsCamDown());
    EXPECT_EQ(Input().CurrentPhaseType(), InputManager::PhaseType::Slices);
    EXPECT_FALSE(Car().IsMove());
    // The bun settles on the car's deck: the car's landing effect, once.
    Frames(30);
    EXPECT_EQ(CountNamed("CarLanding"), 1);
}

// Released to physics on a car that the code drives, the burger stays one upright stack:
// nothing walks off the deck while the car drives and steers.
// The slices still lean and slide with the car while they ride frozen as stacked.
TEST_F(StackHandOverTest, TheBurgerRidesTheCarWithoutASliceWalkingOff) {
    RunToTheRide();
    const SliceBehaviour& upper = *Stack().allSlices[Stack().allSlices.size() - 2];
    const SliceBehaviour& lower = *Stack().allSlices[1];
    float lean = 0.0f;
    float slide = 0.0f;
    platform::TouchScreen& touch = runner_.Engine().GetTouch();
    touch.Down(3, 100.0f, 1300.0f);
    for (int frame = 0; frame < 60 * 6; ++frame) {
        // Across the road and back, every two seconds.
        touch.Move(3, (frame / 120) % 2 == 0 ? 100.0f : 980.0f, 1300.0f);
        Frames(1);
        const float z = upper.GetTransform().LocalEulerAngles().z;
        lean = std::max(lean, std::fabs(z > 180.0f ? z - 360.0f : z));
        slide = std::min(slide, lower.GetTransform().LocalPosition().z);
        const Vec3 car = Car().GetTransform().Position();
        for (const auto& slice : Stack().allSlices) {
            const Vec3 p = slice->GetTransform().Position() - car;
            ASSERT_LT(std::fabs(p.x), 1.2f) << slice->Object().Name() << " frame " << frame;
            ASSERT_LT(std::fabs(p.z), 1.2f) << slice->Object().Name() << " frame " << frame;
            ASSERT_GT(p.y, scenes::kCarDeckHeight) << slice->Object().Name();
        }
    }
    touch.Up(3);
    EXPECT_GT(std::fabs(Car().GetTransform().Position().x), 1.0f) << "it was steered";
    EXPECT_GT(lean, 3.0f) << "an upper slice leans into the steering";
    EXPECT_LT(slide, -0.01f) << "a lower slice slides back with the drive";
}

// The waitPickUp after the camera is down, in frames.
int WaitPickUpFrames(const stacking::StackManager& stack) {
    return static_cast<int>(std::lround(stack.waitPickUp / kFrame));
}

// With a lower floor than the scene's, the camera sinks to it before the ride.
TEST_F(StackHandOverTest, TheCameraSinksThenTheRideStartsAfterTheWait) {
    StartPlay();
    StackEveryWave();
    Stack().heightCamFinishStack = 4.0f;
    ASSERT_TRUE(FramesUntil([this] { return Stack().StackEndCount() == 1; }, 120));
    stacking::StackManager& stack = Stack();
    platform::Transform& camera = Camera().GetTransform();
    int descentFrames = 0;
    while (!stack.IsCamDown()) {
        const Vec3 before = camera.Position();
        const Vec3 down = -camera.Up();
        Frames(1);
        if (stack.IsCamDown()) {
            EXPECT_EQ(camera.Position(), before) << "no step once it is down";
            break;
        }
        ++descentFrames;
        ASSERT_LT(descentFrames, 600);
        // Along its own down axis, tilted as it looks at the burger.
        const Vec3 step = camera.Position() - before;
        EXPECT_NEAR(platform::Distance(step, down * (stack.speedCam * kFrame)), 0.0f, 1e-4f);
        EXPECT_EQ(Input().CurrentPhaseType(), InputManager::PhaseType::Slices);
    }
    EXPECT_GT(descentFrames, 10);
    EXPECT_LE(camera.Position().y, stack.heightCamFinishStack);
    EXPECT_GT(camera.Position().y, stack.heightCamFinishStack - stack.speedCam * kFrame);

    // waitPickUp after the camera is down, the ride starts.
    Frames(WaitPickUpFrames(stack) - 1);
    EXPECT_EQ(Input().CurrentPhaseType(), InputManager::PhaseType::Slices);
    EXPECT_FALSE(Car().IsMove());
    Frames(1);
    EXPECT_EQ(Input().CurrentPhaseType(), InputManager::PhaseType::PickUp);
    EXPECT_TRUE(Car().IsMove());
    for (const auto& slice : stack.allSlices) {
        EXPECT_FALSE(slice->NoUpY()) << slice->Object().Name() << " rides";
        EXPECT_EQ(slice->rigid->Detection(), platform::CollisionDetection::Discrete);
    }
    EXPECT_STATE("\"move\":true");
    EXPECT_STATE("\"isMove\":true");
    // The camera now glides to the ride station on the car.
    EXPECT_EQ(camera.Parent(), &Camera().parentCamCar->GetTransform());
    EXPECT_EQ(Car().parentCamPickUp->GetTransform().Parent(), &Car().GetTransform());
}

TEST_F(StackHandOverTest, ACameraAlreadyLowDoesNotMoveAndTheRideStartsAfterTheWait) {
    StartPlay();
    StackEveryWave();
    Stack().heightCamFinishStack = 100.0f;
    const Vec3 cameraBefore = Camera().GetTransform().Position();
    ASSERT_TRUE(FramesUntil([this] { return Stack().StackEndCount() == 1; }, 120));
    EXPECT_TRUE(Stack().IsCamDown());
    const Vec3 raised = cameraBefore + Vec3::Up() * Stack().heightBetween;
    EXPECT_NEAR(platform::Distance(Camera().GetTransform().Position(), raised), 0.0f, 1e-5f);
    Frames(WaitPickUpFrames(Stack()) - 1);
    EXPECT_EQ(Input().CurrentPhaseType(), InputManager::PhaseType::Slices);
    Frames(1);
    EXPECT_EQ(Input().CurrentPhaseType(), InputManager::PhaseType::PickUp);
}

TEST_F(StackHandOverTest, TwoPickUpsInARowGoUnderTheBreadTopWhichStaysLast) {
    RunToTheRide();
    stacking::StackManager& stack = Stack();
    const platform::Ref<SliceBehaviour> top = &Top();
    std::vector<platform::Ref<SliceBehaviour>> added;
    for (int pickUp = 0; pickUp < 2; ++pickUp) {
        const std::size_t before = stack.allSlices.size();
        const Vec3 topBefore = top->GetTransform().Position();
        const Vec3 under = stack.allSlices[before - 2]->GetTransform().Position();
        const int pops = runner_.Haptics().PopCount();
        platform::SceneObject& volume = MakePickUp();
        const platform::ObjectHandle volumeHandle = volume.Handle();
        SliceBehaviour& slice = *volume.GetComponentInChildren<SliceBehaviour>();
        stack.TakeNewSlice(volume);

        ASSERT_EQ(stack.allSlices.size(), before + 1);
        EXPECT_TRUE(stack.allSlices.back() == top) << "the bread top stays last";
        EXPECT_TRUE(stack.allSlices[before - 1] == platform::Ref<SliceBehaviour>(&slice));
        EXPECT_NEAR(platform::Distance(top->GetTransform().Position(), topBefore + Vec3::Up()),
                    0.0f, 1e-5f);
        EXPECT_NEAR(platform::Distance(slice.GetTransform().Position(), under + Vec3::Up()), 0.0f,
                    1e-5f);
        EXPECT_EQ(slice.GetTransform().Parent(), &stack.foodParent->GetTransform());
        EXPECT_NEAR(slice.GetTransform().LossyScale().x, 1.0f, 1e-5f) << "its own size";
        EXPECT_FALSE(slice.rigid->IsKinematic());
        EXPECT_TRUE(slice.NoUpY()) << "it joined after the ride began: it does not ride";
        EXPECT_EQ(runner_.Haptics().PopCount(), pops + 1);
        // The particles and the badge, 1 up and 1.5 back from the car.
        const std::vector<platform::ObjectHandle> shown = Feedback();
        ASSERT_EQ(shown.size(), 2u * (added.size() + 1));
        for (std::size_t i = shown.size() - 2; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i]->GetTransform().LocalPosition(), Vec3(0.0f, 1.0f, -1.5f));
        }
        Frames(1);
        EXPECT_FALSE(volumeHandle) << "the emptied pick-up is gone";
        added.emplace_back(&slice);
    }
    // Bottom first, the bread top last, the two road slices just under it in pick-up order.
    const std::size_t n = stack.allSlices.size();
    EXPECT_TRUE(stack.allSlices[n - 3] == added[0]);
    EXPECT_TRUE(stack.allSlices[n - 2] == added[1]);
    EXPECT_EQ(stack.allSlices.front()->Object().Name(), "BottomBun");
    // The feedback rides with the car: particles three times their size for 5 s, and the
    // badge that removes itself.
    const std::vector<platform::ObjectHandle> feedback = Feedback();
    ASSERT_EQ(feedback.size(), 4u);
    for (const platform::ObjectHandle& shown : feedback) {
        const platform::Transform& t = shown->GetTransform();
        const float scale = shown->Name() == "NewObjectParticles" ? 3.0f : 1.0f;
        EXPECT_NEAR(t.LocalScale().x, scale, 1e-5f) << shown->Name();
    }
    runner_.Seconds(5.1f);
    for (const platform::ObjectHandle& shown : feedback) {
        EXPECT_FALSE(shown) << "gone by itself";
    }
    // The added slices have come down into the burger on the car, each resting on the one
    // below, and the bread top on them.
    ASSERT_TRUE(added[0] && added[1]);
    for (std::size_t i = n - 3; i < n; ++i) {
        EXPECT_NEAR(Face(*stack.allSlices[i], -1.0f), Face(*stack.allSlices[i - 1], 1.0f), 0.05f)
            << stack.allSlices[i]->Object().Name() << " at " << i;
    }
}

// A burger that is only its bread top (a scene without a listed base whose first slice was
// rejected) takes a pick-up under the top, at the top's place, rather than failing.
TEST_F(StackHandOverTest, APickUpUnderABreadTopAloneTakesTheTopsPlace) {
    RunToTheRide();
    stacking::StackManager& stack = Stack();
    const platform::Ref<SliceBehaviour> top = &Top();
    stack.allSlices = {top};
    const Vec3 topBefore = top->GetTransform().Position();
    platform::SceneObject& volume = MakePickUp();
    SliceBehaviour& slice = *volume.GetComponentInChildren<SliceBehaviour>();
    stack.TakeNewSlice(volume);
    ASSERT_EQ(stack.allSlices.size(), 2u);
    EXPECT_TRUE(stack.allSlices[0] == platform::Ref<SliceBehaviour>(&slice));
    EXPECT_TRUE(stack.allSlices[1] == top);
    EXPECT_NEAR(platform::Distance(slice.GetTransform().Position(), topBefore), 0.0f, 1e-5f);
    EXPECT_NEAR(platform::Distance(top->GetTransform().Position(), topBefore + Vec3::Up()), 0.0f,
                1e-5f);
    EXPECT_EQ(slice.GetTransform().Parent(), &stack.foodParent->GetTransform());
    Frames(30);
    EXPECT_GT(top->GetTransform().Position().y, slice.GetTransform().Position().y);
}

TEST_F(StackHandOverTest, AKeyPickUpAddsOneKeyWithTheSameFeedbackAndNoSlice) {
    RunToTheRide();
    ASSERT_TRUE(Feedback().empty());
    const std::size_t slices = Stack().allSlices.size();
    const int pops = runner_.Haptics().PopCount();
    Stack().WinKey();
    EXPECT_EQ(Stack().allSlices.size(), slices);
    EXPECT_EQ(runner_.Haptics().PopCount(), pops + 1);
    EXPECT_EQ(Feedback().size(), 2u);
    EXPECT_STATE("\"flying\":{\"coins\":0,\"keys\":1}");
    runner_.Seconds(3.0f);
    EXPECT_STATE("\"Keys\":1");
}

// A burger as tall as the upgrades make it rides as it was stacked: nothing sinks on the way
// to the finish line, whatever the obstacles in the middle lane knock out of it.
TEST_F(StackHandOverTest, ABurgerOfAHundredAndTenSlicesStandsAsStackedToTheFinishLine) {
    runner_.Store().WriteInt("Ingredients", 90);
    RunToTheHandOver();
    ASSERT_EQ(Stack().allSlices.size(), 110u);
    const float stacked = HeightPerSlice(Stack().allSlices);
    EXPECT_NEAR(stacked, scenes::kSliceThickness, 0.05f);
    ASSERT_TRUE(FramesUntil([this] { return Car().IsFinishSpeedUp(); }, 60 * 120));
    EXPECT_GE(HeightPerSlice(Stack().allSlices), 0.95f * stacked);
}

// An obstacle on the road, met by the riding burger: one slice from the middle flies off
// backwards and falls away, and the slices above it settle into its place, each resting on the
// one below.
TEST_F(StackHandOverTest, AnObstacleKnocksOneMiddleSliceOutAndTheSlicesAboveSettleInItsPlace) {
    RunToTheRide();
    stacking::StackManager& stack = Stack();
    // The bread top has come down onto the burger.
    Frames(120);
    const std::vector<platform::Ref<SliceBehaviour>> before = stack.allSlices;
    const Vec3 car = Car().GetTransform().Position();
    platform::SceneObject& cone = World().Instantiate(Level().road.badObjects.front());
    cone.GetTransform().SetPosition(car + Vec3{0.0f, scenes::kLaneHeight, 6.0f});
    ASSERT_TRUE(FramesUntil([&] { return stack.allSlices.size() < before.size(); }, 120));
    EXPECT_EQ(stack.allSlices.size(), before.size() - 1) << "one slice only";
    EXPECT_EQ(cone.Tag(), "Untagged");
    platform::Ref<SliceBehaviour> knocked;
    std::size_t index = 0;
    for (std::size_t i = 0; i < before.size() && !knocked; ++i) {
        if (i >= stack.allSlices.size() || !(stack.allSlices[i] == before[i])) {
            knocked = before[i];
            index = i;
        }
    }
    ASSERT_TRUE(knocked);
    EXPECT_GT(index, 0u);
    EXPECT_LT(index, before.size() - 1);
    const float dropBefore = Face(*before.back(), -1.0f);

    Frames(45);
    ASSERT_TRUE(knocked) << "still on its way";
    const Vec3 away = knocked->GetTransform().Position() - Car().GetTransform().Position();
    EXPECT_LT(away.z, -3.0f) << "thrown back off the car";
    for (std::size_t i = 1; i < stack.allSlices.size(); ++i) {
        EXPECT_NEAR(Face(*stack.allSlices[i], -1.0f), Face(*stack.allSlices[i - 1], 1.0f), 0.05f)
            << stack.allSlices[i]->Object().Name() << " at " << i << " rests on the one below";
    }
    EXPECT_NEAR(dropBefore - Face(*stack.allSlices.back(), -1.0f), scenes::kSliceThickness, 0.05f)
        << "the bread top came down by one slice";
    runner_.Seconds(1.5f);
    EXPECT_FALSE(knocked) << "gone two seconds after the knock";
}

}  // namespace
}  // namespace app_test
