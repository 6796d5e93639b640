/*
 * Drives a camera director through a small scene and checks its moves, shakes and view changes
 * against simulated time. The director sits on the camera object and works on its transform and
 * lens, while two further cameras serve as stations to travel to. A call such as `GoCamCar` only
 * starts a move; the following frames carry it out, so the tests alternate calls with `Simulate`
 * and measure in between. Shakes are handed to the shaker on the same object and followed through
 * the handle the director keeps.
 */
#include <gtest/gtest.h>

#include "feedback/CameraBehaviour.h"
#include "platform/CameraShaker.h"
#include "platform/Quat.h"
#include "platform/World.h"
#include "platform/render/Camera.h"
#include "support/TestEngine.h"

using feedback::CameraBehaviour;
using platform::Quat;
using platform::Vec3;
using testing_support::TestEngine;

namespace {

// A camera at (0, 10, -10) looking along +z, a ride station 10 units ahead of it, turned 40
// degrees about y, and a finish station; the scene's shaker on the camera.
struct CameraScene {
    CameraBehaviour* director = nullptr;
    platform::Camera* lens = nullptr;
    platform::Camera* ride = nullptr;
    platform::Camera* finish = nullptr;
    platform::CameraShaker* shaker = nullptr;
    platform::SceneObject* emoji = nullptr;

    // The stations and the emoji are made first so that the director's references can be filled
    // in. The camera gets its position before the director is added, and that position is the one
    // `BasePosCam` is expected to report.
    explicit CameraScene(TestEngine& t) {
        t.LoadFixture([this](platform::World& world) {
            platform::SceneObject& rideObject = world.CreateObject("Ride");
            rideObject.GetTransform().SetPositionAndRotation({0.0f, 10.0f, 0.0f},
                                                             Quat::Euler(0.0f, 40.0f, 0.0f));
            ride = &rideObject.AddComponent<platform::Camera>();
            ride->fieldOfView = 90.0f;
            platform::SceneObject& finishObject = world.CreateObject("Finish");
            finishObject.GetTransform().SetPosition({30.0f, 10.0f, -10.0f});
            finish = &finishObject.AddComponent<platform::Camera>();
            emoji = &world.CreateObject("Emoji");
            emoji->SetActive(false);

            platform::SceneObject& camera = world.CreateObject("Camera");
            camera.GetTransform().SetPosition({0.0f, 10.0f, -10.0f});
            lens = &camera.AddComponent<platform::Camera>();
            lens->fieldOfView = 60.0f;
            shaker = &camera.AddComponent<platform::CameraShaker>();
            director = &camera.AddComponent<CameraBehaviour>();
            director->cam = lens;
            director->parentCamCar = ride;
            director->parentCamFinish = finish;
            director->particleEmoji = emoji->Handle();
        });
    }

    platform::Transform& Camera() { return director->GetTransform(); }
};

// Position (10 units at 5 per second) and rotation (40 degrees at 80 per second) arrive
// independently; the drive ends when both have, and the field of view stops there.
TEST(CameraBehaviour, ADriveEndsOnlyWhenPositionAndRotationHaveArrived) {
    TestEngine t;
    CameraScene scene(t);
    scene.director->GoCamCar();
    EXPECT_EQ(scene.Camera().Parent(), &scene.ride->GetTransform());
    // Taking the station as parent must keep the world position, or the camera would jump before
    // the glide begins.
    EXPECT_NEAR(Distance(scene.Camera().Position(), {0.0f, 10.0f, -10.0f}), 0.0f, 1e-4f);
    // After 1 s the 40 degree turn, which needs 0.5 s, is over, while the glide still has about 5
    // of its 10 units to go.
    t.Simulate(1.0f);
    EXPECT_EQ(scene.Camera().LocalRotation(), Quat::Identity()) << "the turn has arrived";
    EXPECT_GT(scene.Camera().LocalPosition().Length(), 4.0f) << "the glide has not";
    // That makes 2.2 s in all, past the 2 s the glide needs.
    t.Simulate(1.2f);
    EXPECT_EQ(scene.Camera().LocalPosition(), Vec3::Zero());
    const float fov = scene.lens->fieldOfView;
    // The view widens by 9 degrees per second for the 2 s of the drive, to 78, and so stops short
    // of the station's 90. The tolerance covers about three frames, at 0.15 degrees each.
    EXPECT_NEAR(fov, 60.0f + 9.0f * 2.0f, 0.5f);
    t.Simulate(1.0f);
    EXPECT_EQ(scene.lens->fieldOfView, fov) << "the field of view stops with the drive";
    // Attached for good: the camera follows its station.
    scene.ride->GetTransform().SetPosition({5.0f, 10.0f, 0.0f});
    EXPECT_NEAR(Distance(scene.Camera().Position(), {5.0f, 10.0f, 0.0f}), 0.0f, 1e-4f);
}

TEST(CameraBehaviour, ADriveThatStartsAtItsStationEndsAtOnce) {
    TestEngine t;
    CameraScene scene(t);
    scene.director->GoCamCar();
    t.Simulate(2.5f);
    ASSERT_EQ(scene.Camera().LocalPosition(), Vec3::Zero());
    const float fov = scene.lens->fieldOfView;
    // A view far from the current one makes a drive that wrongly keeps running show up in the
    // lens.
    scene.ride->fieldOfView = 30.0f;
    scene.director->GoCamCar();
    t.Simulate(0.5f);
    EXPECT_EQ(scene.lens->fieldOfView, fov);
}

TEST(CameraBehaviour, ShakesGoThroughTheScenesShaker) {
    TestEngine t;
    CameraScene scene(t);
    // Stopping with no shake under way is allowed and leaves the handle empty.
    scene.director->StopShakeCam();
    EXPECT_FALSE(scene.director->cameraShakeInstance);
    scene.director->ShakeCam(0.5f);
    const platform::ShakeHandle first = scene.director->cameraShakeInstance;
    // The strength is three times the argument: 0.5 gives 1.5 and 1.0 gives 3.
    EXPECT_FLOAT_EQ(first.Magnitude(), 1.5f);
    scene.director->ShakeCam(1.0f);
    EXPECT_FLOAT_EQ(scene.director->cameraShakeInstance.Magnitude(), 3.0f);
    t.Frames(1);
    // The second shake replaces the director's handle but not the first shake, so both run side by
    // side.
    EXPECT_EQ(scene.shaker->LiveShakeCount(), 2);
    t.Simulate(1.0f);
    EXPECT_EQ(scene.shaker->LiveShakeCount(), 0) << "one-shots fade in 0.1 s and out 0.8 s";
}

TEST(CameraBehaviour, ASustainedShakeHoldsUntilStoppedThenFadesOverOneSecond) {
    TestEngine t;
    CameraScene scene(t);
    scene.director->StartShakeCam();
    t.Simulate(2.0f);
    ASSERT_TRUE(scene.director->cameraShakeInstance);
    EXPECT_FLOAT_EQ(scene.director->cameraShakeInstance.CurrentFade(), 1.0f);
    scene.director->StopShakeCam();
    // Halfway through the one second fade the shake is still alive; 1.1 s after the stop it is
    // gone, and the handle then tests false by itself.
    t.Simulate(0.5f);
    EXPECT_TRUE(scene.director->cameraShakeInstance);
    t.Simulate(0.6f);
    EXPECT_FALSE(scene.director->cameraShakeInstance);
}

TEST(CameraBehaviour, GoesBackToWhereItStartedAndWidensItsView) {
    TestEngine t;
    CameraScene scene(t);
    EXPECT_EQ(scene.director->BasePosCam(), (Vec3{0.0f, 10.0f, -10.0f}));
    // Three units off at 5 per second take 0.6 s: after 0.5 s half a unit is left, at z -9.5, and
    // the next 0.2 s cover it.
    scene.Camera().SetPosition({0.0f, 10.0f, -7.0f});
    scene.director->GoBasePos();
    t.Simulate(0.5f);
    EXPECT_NEAR(scene.Camera().Position().z, -9.5f, 0.01f);
    t.Simulate(0.2f);
    EXPECT_LE(Distance(scene.Camera().Position(), scene.director->BasePosCam()), 0.01f);

    // From 3 the size grows by 5 per second, so 0.2 s bring it to about 4, and it then stops at
    // exactly 5.
    scene.lens->orthographicSize = 3.0f;
    scene.director->UnzoomCam();
    t.Simulate(0.2f);
    EXPECT_NEAR(scene.lens->orthographicSize, 4.0f, 0.1f);
    t.Simulate(0.5f);
    EXPECT_EQ(scene.lens->orthographicSize, 5.0f);
    // A view already wider than 5 is left alone; the call only widens and never narrows.
    scene.lens->orthographicSize = 6.0f;
    scene.director->UnzoomCam();
    t.Simulate(0.2f);
    EXPECT_EQ(scene.lens->orthographicSize, 6.0f);
}

TEST(CameraBehaviour, TheWinShowsTheEmoji) {
    TestEngine t;
    CameraScene scene(t);
    scene.director->DisplayParticleEmoji();
    EXPECT_TRUE(scene.emoji->ActiveSelf());
}

}  // namespace
