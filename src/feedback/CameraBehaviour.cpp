/*
 * Each camera move is a sequence whose step is repeated until it returns true, so the public calls
 * only start a move and return. Station drives work in local space under the station, while
 * GoBasePos works in world space towards the position stored by OnCreate. Shakes go through one
 * lazily found shaker, and the handle of the latest shake is what StopShakeCam acts on.
 */
#include "feedback/CameraBehaviour.h"

#include <cmath>

#include "platform/CameraShaker.h"
#include "platform/Engine.h"
#include "platform/Quat.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/render/Camera.h"

namespace feedback {

using platform::Quat;
using platform::Vec3;

namespace {

// Never overshoots: from 60 towards 50 with maxStep 0.15 it gives 59.85, and from 50.1 it returns
// exactly 50. UnzoomCam's end test relies on that exact landing.
float MoveTowardsValue(float current, float target, float maxStep) {
    if (std::abs(target - current) <= maxStep) {
        return target;
    }
    return current + (target > current ? maxStep : -maxStep);
}

}  // namespace

void CameraBehaviour::OnCreate() {
    basePosCam_ = GetTransform().Position();
}

void CameraBehaviour::GoCamCar() {
    MoveToStation(parentCamCar);
}

void CameraBehaviour::GoCamFinish() {
    MoveToStation(parentCamFinish);
}

void CameraBehaviour::MoveToStation(const platform::Ref<platform::Camera>& station) {
    if (!station) {
        return;
    }
    // Keeping the world pose turns the remaining distance and turn into the local pose, which the
    // steps then reduce to zero and identity.
    GetTransform().SetParent(&station->GetTransform(), true);
    // Copied into the step: the drive keeps its station even if the field is rewired.
    StartSequence().Until([this, station] { return StepTowardsStation(station); });
}

bool CameraBehaviour::StepTowardsStation(const platform::Ref<platform::Camera>& station) {
    platform::Transform& t = GetTransform();
    // Tested before moving, so the frame that reaches the station still returns false and the next
    // one ends the drive. The field of view has no part in the test.
    if (t.LocalPosition().Length() <= kArrivalDistance && t.LocalRotation() == Quat::Identity()) {
        return true;
    }
    const float dt = GetEngine().GetTime().DeltaTime();
    t.SetLocalPosition(platform::MoveTowards(t.LocalPosition(), Vec3::Zero(), speedCam * dt));
    t.SetLocalRotation(platform::RotateTowards(t.LocalRotation(), Quat::Identity(), speedRot * dt));
    if (cam && station) {
        cam->fieldOfView = MoveTowardsValue(cam->fieldOfView, station->fieldOfView, speedFov * dt);
    }
    return false;
}

void CameraBehaviour::GoBasePos() {
    StartSequence().Until([this] {
        platform::Transform& t = GetTransform();
        if (platform::Distance(t.Position(), basePosCam_) <= kArrivalDistance) {
            return true;
        }
        const float step = speedCam * GetEngine().GetTime().DeltaTime();
        t.SetPosition(platform::MoveTowards(t.Position(), basePosCam_, step));
        return false;
    });
}

void CameraBehaviour::UnzoomCam() {
    StartSequence().Until([this] {
        // A size already at or above sizeUnzoom ends the sequence without a change, and so does a
        // missing camera.
        if (!cam || !(cam->orthographicSize < sizeUnzoom)) {
            return true;
        }
        const float step = speedUnzoom * GetEngine().GetTime().DeltaTime();
        cam->orthographicSize = MoveTowardsValue(cam->orthographicSize, sizeUnzoom, step);
        return false;
    });
}

platform::CameraShaker* CameraBehaviour::Shaker() {
    // Searches whenever the reference is empty, so a failed search is retried on the next shake.
    if (!shaker_) {
        shaker_ = Object().GetWorld().FindInstance<platform::CameraShaker>();
    }
    return shaker_.Get();
}

void CameraBehaviour::ShakeCam(float ratioForce) {
    if (platform::CameraShaker* shaker = Shaker()) {
        // Replaces the stored handle, so a later StopShakeCam fades this shake and not an earlier
        // one.
        cameraShakeInstance = shaker->ShakeOnce(3.0f * ratioForce, 4.0f * ratioForce, 0.1f, 0.8f);
    }
}

void CameraBehaviour::StartShakeCam() {
    if (platform::CameraShaker* shaker = Shaker()) {
        cameraShakeInstance = shaker->StartShake(3.0f, 3.5f, 0.1f);
    }
}

void CameraBehaviour::StopShakeCam() {
    // A handle that has ended, or none at all, ignores these.
    cameraShakeInstance.SetFadeInTime(0.0f);
    cameraShakeInstance.StartFadeOut(1.0f);
}

void CameraBehaviour::DisplayParticleEmoji() {
    if (platform::SceneObject* emoji = particleEmoji.Get()) {
        emoji->SetActive(true);
    }
}

}  // namespace feedback
