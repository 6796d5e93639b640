#pragma once

#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "platform/ShakeHandle.h"
#include "platform/Vec3.h"

namespace platform {

// The state of one pool slot of the CameraShaker; reach it through a ShakeHandle.
struct ShakeState {
    uint32_t generation = 0;
    bool live = false;
    float magnitude = 0.0f;
    float roughness = 0.0f;
    Vec3 positionInfluence;
    Vec3 rotationInfluence;
    float fadeInTime = 0.0f;
    float fadeOutTime = 0.0f;
    bool sustain = false;
    bool fadingIn = false;
    float fade = 0.0f;
    // Where the shake is along its noise curves, kept within one noise period.
    float noiseTime = 0.0f;
    // The first of the six noise channels this shake reads (three position, three rotation).
    uint32_t firstChannel = 0;
};

// Shakes the scene's camera. One instance per scene, on any object, found with
// World::FindInstance<CameraShaker>(). Every running shake wiggles with its own smooth noise;
// their sum is an offset the renderer applies on top of the camera's pose when it draws, so
// the camera's transform is never touched and nothing that reads it (stations, distance
// checks) sees the shake.
//  - magnitude: strength; 1 moves by positionInfluence world units and turns by
//    rotationInfluence degrees at the noise's peaks. Typical 1 to 3.
//  - roughness: how fast the noise is run through, in noise cells per second; about 1 sways,
//    4 judders. Typical 2 to 4.
//  - fade-in and fade-out times in seconds; the strength ramps linearly.
// At most kMaxShakes run at once; a new shake beyond that replaces the weakest one (smallest
// magnitude times current fade; a shake started this frame has not faded in yet).
class CameraShaker : public Component {
public:
    static constexpr int kMaxShakes = 16;

    // Copied into each shake when it starts. Position: world units per unit of magnitude,
    // along the camera's own right, up and forward axes. Rotation: degrees per unit of
    // magnitude about the camera's own x, y and z axes.
    Vec3 positionInfluence{0.15f, 0.15f, 0.15f};
    Vec3 rotationInfluence{1.0f, 1.0f, 1.0f};

    // Fades in over fadeInTime, then straight out over fadeOutTime, then ends.
    ShakeHandle ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    // Fades in over fadeInTime and holds until faded out through its handle.
    ShakeHandle StartShake(float magnitude, float roughness, float fadeInTime);

    // The sum of every shake as of the last tick; zero while the shaker is disabled or
    // inactive and once every shake has ended.
    Vec3 PositionOffset() const { return positionOffset_; }
    Vec3 RotationOffsetDegrees() const { return rotationOffset_; }
    int LiveShakeCount() const;

protected:
    // Advances every shake by the frame's time step and sums their offsets.
    void OnTick() override;
    void OnDisabled() override;

private:
    friend class ShakeHandle;

    ShakeHandle Start(float magnitude, float roughness, float fadeInTime, float fadeOutTime,
                      bool sustain);
    ShakeState* Find(uint32_t slot, uint32_t generation);
    uint32_t FreeOrWeakestSlot() const;
    // Moves the fade on by dt; false once the shake has faded out completely.
    static bool AdvanceFade(ShakeState& shake, float dt);

    std::array<ShakeState, kMaxShakes> shakes_;
    Vec3 positionOffset_;
    Vec3 rotationOffset_;
    uint32_t startedCount_ = 0;
};

}  // namespace platform
