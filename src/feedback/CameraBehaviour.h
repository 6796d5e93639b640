#pragma once

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Ref.h"
#include "platform/ShakeHandle.h"
#include "platform/Vec3.h"

namespace platform {
class Camera;
class CameraShaker;
}  // namespace platform

namespace feedback {

// The director on the game camera's object. It drives the camera into fixed viewpoints, the
// stations: a drive attaches the camera to the station's object (keeping its world pose, so
// nothing jumps) and then glides its local position and rotation to the station's origin and
// its field of view to the station's, one step a frame; the drive ends once position and
// rotation have arrived, and the camera stays attached, following the station from then on.
// It also shakes the camera through the scene's CameraShaker (found on first use) and shows
// the win effect.
//
// During the stacking phase the stack manager moves the camera object directly; nothing here
// runs then unless asked.
class CameraBehaviour : public platform::Component {
public:
    // The lens whose field of view and orthographic size are animated.
    platform::Ref<platform::Camera> cam;
    // The win effect, activated at the win.
    platform::ObjectHandle particleEmoji;
    // The stations: only their transform and field of view are used.
    platform::Ref<platform::Camera> parentCamCar;
    platform::Ref<platform::Camera> parentCamFinish;
    // The shake started last; tests false once it has ended.
    platform::ShakeHandle cameraShakeInstance;
    // Glide speed, world units per second.
    float speedCam = 5.0f;
    // Turn speed, degrees per second.
    float speedRot = 80.0f;
    // Field-of-view change, degrees per second.
    float speedFov = 9.0f;
    // Orthographic size change per second, and the size UnzoomCam widens to.
    float speedUnzoom = 5.0f;
    float sizeUnzoom = 5.0f;

    void GoCamCar();
    void GoCamFinish();
    // A one-shot shake of magnitude 3 x ratioForce and roughness 4 x ratioForce, fading in over
    // 0.1 s and out over 0.8 s.
    void ShakeCam(float ratioForce);
    void DisplayParticleEmoji();
    // Glides the camera's world position back to where it stood on creation (parent and
    // rotation unchanged).
    void GoBasePos();
    // Widens the orthographic size up to sizeUnzoom; a larger size is left alone.
    void UnzoomCam();
    // A sustained shake (magnitude 3, roughness 3.5, 0.1 s fade-in) until StopShakeCam.
    void StartShakeCam();
    // Fades the last shake out over 1 second; nothing before any shake.
    void StopShakeCam();

    platform::Vec3 BasePosCam() const { return basePosCam_; }

protected:
    void OnCreate() override;

private:
    static constexpr float kArrivalDistance = 0.01f;

    void MoveToStation(const platform::Ref<platform::Camera>& station);
    // One frame of a drive; true once the camera has arrived.
    bool StepTowardsStation(const platform::Ref<platform::Camera>& station);
    platform::CameraShaker* Shaker();

    platform::Ref<platform::CameraShaker> shaker_;
    platform::Vec3 basePosCam_;
};

}  // namespace feedback
