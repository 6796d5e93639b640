#include <gtest/gtest.h>

#include <cmath>

#include "car/CarScene.h"

using car_testing::CarScene;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;
using testing_support::TestEngine;

namespace {

// Calls MoveTurn every frame the way the input router does: once per held finger.
class HeldTouch : public platform::Component {
public:
    car::CarBehaviour* car = nullptr;
    Vec2 position;
    int fingers = 0;

protected:
    void OnTick() override {
        for (int i = 0; i < fingers; ++i) {
            car->MoveTurn(position);
        }
    }
};

struct RideScene : CarScene {
    HeldTouch* touch = nullptr;

    void Start(TestEngine& t, Options o = {}) {
        Load(t, o);
        touch = &t.World().CreateObject("Finger").AddComponent<HeldTouch>();
        touch->car = car;
        car->InitPickUp();
    }
    float CarX() const { return car->GetTransform().Position().x; }
};

}  // namespace

TEST(CarRide, InitPickUpStartsTheRideTheHintAndTheDriveToTheRideStation) {
    TestEngine t;
    RideScene s;
    s.Load(t, {});
    t.Frames(30);
    EXPECT_EQ(s.car->GetTransform().Position().z, 0.0f);  // waiting: nothing moves the car

    s.car->InitPickUp();
    EXPECT_TRUE(s.car->IsMove());
    EXPECT_TRUE(s.runningGirl->ActiveSelf());
    EXPECT_TRUE(s.tutoMove->Object().ActiveSelf());
    t.Frames(60);
    EXPECT_NEAR(s.car->GetTransform().Position().z, 5.0f, 1e-3f);
    // The camera has left the finish station for the ride station.
    EXPECT_EQ(s.cam->GetTransform().Parent(), &s.rideStation->GetTransform());
}

TEST(CarRide, SteeringTargetsFollowTheTouchAcrossTheScreen) {
    struct Case {
        float touchX;  // fraction of the screen width
        float offsetTurn;
        float expectedX;
    };
    const Case cases[] = {{0.0f, 2.0f, -2.0f}, {1.0f, 2.0f, 2.0f},   {0.5f, 2.0f, 0.0f},
                          {0.75f, 2.0f, 1.0f}, {0.0f, 10.0f, -6.5f}, {1.0f, 10.0f, 6.5f}};
    for (const Case& c : cases) {
        TestEngine t;
        RideScene s;
        s.Start(t);
        s.car->offsetTurn = c.offsetTurn;
        const float width = static_cast<float>(t.Engine().GetTouch().ScreenWidth());
        s.touch->position = {c.touchX * width, 300.0f};
        s.touch->fingers = 1;
        t.Frames(15);
        // 2 units per second towards the target.
        const float expectedAfterQuarter =
            std::copysign(std::min(std::fabs(c.expectedX), 15.0f * 2.0f / 60.0f), c.expectedX);
        EXPECT_NEAR(s.CarX(), expectedAfterQuarter, 1e-4f) << c.touchX << " " << c.offsetTurn;
        t.Simulate(4.0f);
        EXPECT_NEAR(s.CarX(), c.expectedX, 1e-4f);
        // Arrived, it stands still sideways while the ride goes on.
        const float z = s.car->GetTransform().Position().z;
        t.Frames(10);
        EXPECT_NEAR(s.CarX(), c.expectedX, 1e-4f);
        EXPECT_GT(s.car->GetTransform().Position().z, z);
        // Released, the car keeps its last x.
        s.touch->fingers = 0;
        t.Frames(10);
        EXPECT_NEAR(s.CarX(), c.expectedX, 1e-4f);
    }
}

TEST(CarRide, SteeringHintHidesAfterMoreThanOneSecondOfHeldTouch) {
    struct Case {
        int fingers;
        int framesShown;   // still shown after this many frames
        int framesHidden;  // hidden after this many
    };
    const Case cases[] = {{1, 58, 62}, {2, 29, 31}};
    for (const Case& c : cases) {
        TestEngine t;
        RideScene s;
        s.Start(t);
        // Time without a touch does not count.
        t.Simulate(3.0f);
        EXPECT_EQ(s.car->CurrentTimeTurn(), 0.0f);
        s.touch->position = {540.0f, 900.0f};
        s.touch->fingers = c.fingers;
        t.Frames(c.framesShown);
        EXPECT_TRUE(s.tutoMove->Object().ActiveSelf()) << c.fingers;
        t.Frames(c.framesHidden - c.framesShown);
        EXPECT_FALSE(s.tutoMove->Object().ActiveSelf()) << c.fingers;
        // Once hidden the time no longer grows.
        const float held = s.car->CurrentTimeTurn();
        t.Frames(10);
        EXPECT_EQ(s.car->CurrentTimeTurn(), held);
    }
}

TEST(CarRide, OnlyTheSlicesAboveTwoThirdsLeanWhileTheCarMovesSideways) {
    struct Case {
        int slices;
        int firstLeaning;  // index; slices below never lean
    };
    const Case cases[] = {{1, 1}, {2, 2}, {3, 2}, {6, 4}};
    for (const Case& c : cases) {
        TestEngine t;
        RideScene s;
        CarScene::Options o;
        o.slices = c.slices;
        s.Start(t, o);
        // Steer right: the car moves to +x, the slices lag towards -x and lean with a
        // negative turn about their own z.
        s.touch->position = {1080.0f, 900.0f};
        s.touch->fingers = 1;
        t.Frames(20);
        for (int i = 0; i < c.slices; ++i) {
            const platform::Transform& tr = s.slices[static_cast<std::size_t>(i)]->GetTransform();
            if (i < c.firstLeaning) {
                EXPECT_EQ(tr.LocalRotation(), Quat::Identity()) << c.slices << " slice " << i;
                continue;
            }
            const float limit = static_cast<float>(i) / static_cast<float>(c.slices) * 15.0f;
            const float z = tr.LocalEulerAngles().z;
            // One turn of 200 degrees per second may overshoot the limit by a frame's step.
            EXPECT_LE(z, 360.0f - limit + 0.01f) << c.slices << " slice " << i;
            EXPECT_GE(z, 360.0f - limit - 200.0f / 60.0f - 0.01f) << c.slices << " slice " << i;
            const Vec3 e = tr.LocalEulerAngles();
            EXPECT_NEAR(std::fmod(e.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
        }
        // The car has stopped moving sideways: the lean straightens out.
        t.Simulate(2.0f);
        s.touch->fingers = 0;
        t.Simulate(0.5f);
        for (stacking::SliceBehaviour* slice : s.slices) {
            EXPECT_EQ(slice->GetTransform().LocalRotation(), Quat::Identity()) << c.slices;
        }
    }
}

TEST(CarRide, SlicesSlideBackWithTheForwardDriveUpToTheirLimit) {
    TestEngine t;
    RideScene s;
    s.Start(t);
    // A gain large enough to see within a second; the limit is (1 - height) x 0.1.
    s.car->speedSliceMove = 60.0f;
    t.Simulate(3.0f);
    for (std::size_t i = 0; i < s.slices.size(); ++i) {
        const Vec3 local = s.slices[i]->GetTransform().LocalPosition();
        const float limit = (1.0f - static_cast<float>(i) / 5.0f) * 0.1f;
        EXPECT_LT(local.z, -limit) << "slice " << i;
        // Past the limit it stops: no more than one frame's slide beyond it.
        EXPECT_GT(local.z, -limit - 60.0f * 5.0f / 60.0f / 60.0f * 1.5f - 1e-4f);
        EXPECT_EQ(local.x, 0.0f);  // straight ahead: no sideways slide
    }
}

TEST(CarRide, RideStationTiltsAndRisesWithTheBurger) {
    TestEngine t;
    RideScene s;
    s.Start(t);
    s.car->camPosYByIngredients = platform::Curve::Linear(0.0f, 2.0f, 10.0f, 7.0f);
    s.car->camRotXByIngredients = platform::Curve::Linear(0.0f, 10.0f, 10.0f, 40.0f);
    // 5 slices: height 4.5 and tilt 25 degrees, reached at 5 units and 100 degrees per second.
    t.Frames(1);
    platform::Transform& station = s.rideStation->GetTransform();
    EXPECT_NEAR(station.LocalPosition().y, 4.0f + 5.0f / 60.0f, 1e-4f);
    t.Simulate(2.0f);
    EXPECT_NEAR(station.LocalPosition().y, 4.5f, 1e-4f);
    EXPECT_NEAR(station.LocalEulerAngles().x, 25.0f, 1e-3f);
}
