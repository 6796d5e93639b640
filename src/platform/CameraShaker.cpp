#include "platform/CameraShaker.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/ShakeNoise.h"

namespace platform {

namespace {

// Frame steps are sums of floats; a fade this close to its end counts as done, so a shake
// lasts fadeIn + fadeOut seconds and not one stray frame more.
constexpr float kFadeSlackSeconds = 1e-5f;
constexpr uint32_t kChannelsPerShake = 6;
// Channels are 24 bits wide in the noise; cycling through this many shakes stays well inside.
constexpr uint32_t kChannelCycle = 1U << 16;

float NonNegative(float seconds) {
    return std::max(0.0f, seconds);
}

}  // namespace

ShakeHandle CameraShaker::ShakeOnce(float magnitude, float roughness, float fadeInTime,
                                    float fadeOutTime) {
    return Start(magnitude, roughness, fadeInTime, fadeOutTime, false);
}

ShakeHandle CameraShaker::StartShake(float magnitude, float roughness, float fadeInTime) {
    return Start(magnitude, roughness, fadeInTime, 0.0f, true);
}

ShakeHandle CameraShaker::Start(float magnitude, float roughness, float fadeInTime,
                                float fadeOutTime, bool sustain) {
    const uint32_t slot = FreeOrWeakestSlot();
    ShakeState& s = shakes_[slot];
    const uint32_t generation = s.generation + 1;
    s = ShakeState{};
    s.generation = generation;
    s.live = true;
    s.magnitude = magnitude;
    s.roughness = roughness;
    s.positionInfluence = positionInfluence;
    s.rotationInfluence = rotationInfluence;
    s.fadeInTime = NonNegative(fadeInTime);
    s.fadeOutTime = NonNegative(fadeOutTime);
    s.sustain = sustain;
    s.fadingIn = true;
    // Shakes started together must not wiggle in step, so each reads its own curves.
    s.firstChannel = (startedCount_++ % kChannelCycle) * kChannelsPerShake;
    return ShakeHandle(*this, slot, generation);
}

uint32_t CameraShaker::FreeOrWeakestSlot() const {
    uint32_t weakest = 0;
    float weakestStrength = INFINITY;
    for (uint32_t i = 0; i < kMaxShakes; ++i) {
        const ShakeState& s = shakes_[i];
        if (!s.live) {
            return i;
        }
        const float strength = std::fabs(s.magnitude) * s.fade;
        if (strength < weakestStrength) {
            weakest = i;
            weakestStrength = strength;
        }
    }
    return weakest;
}

ShakeState* CameraShaker::Find(uint32_t slot, uint32_t generation) {
    if (slot >= kMaxShakes) {
        return nullptr;
    }
    ShakeState& s = shakes_[slot];
    return s.live && s.generation == generation ? &s : nullptr;
}

int CameraShaker::LiveShakeCount() const {
    return static_cast<int>(
        std::count_if(shakes_.begin(), shakes_.end(), [](const ShakeState& s) { return s.live; }));
}

bool CameraShaker::AdvanceFade(ShakeState& shake, float dt) {
    if (shake.sustain || shake.fadingIn) {
        const float toFull = (1.0f - shake.fade) * shake.fadeInTime;
        if (dt + kFadeSlackSeconds >= toFull) {
            // What is left of the frame goes to the fade-out, so fade-in and fade-out add up.
            dt = std::max(0.0f, dt - toFull);
            shake.fade = 1.0f;
            shake.fadingIn = false;
        } else {
            shake.fade += dt / shake.fadeInTime;
            dt = 0.0f;
        }
        if (shake.sustain || shake.fadingIn) {
            return true;
        }
    }
    const float toSilent = shake.fade * shake.fadeOutTime;
    if (dt + kFadeSlackSeconds >= toSilent) {
        return false;
    }
    shake.fade -= dt / shake.fadeOutTime;
    return true;
}

void CameraShaker::OnTick() {
    const float dt = GetEngine().GetTime().DeltaTime();
    Vec3 position;
    Vec3 rotation;
    for (ShakeState& s : shakes_) {
        if (!s.live) {
            continue;
        }
        if (!AdvanceFade(s, dt)) {
            s.live = false;
            continue;
        }
        s.noiseTime = std::fmod(s.noiseTime + dt * s.roughness, kShakeNoisePeriod);
        if (s.noiseTime < 0.0f) {
            s.noiseTime += kShakeNoisePeriod;
        }
        const float strength = s.magnitude * s.fade;
        const uint32_t c = s.firstChannel;
        const Vec3 move{ShakeNoise(s.noiseTime, c), ShakeNoise(s.noiseTime, c + 1),
                        ShakeNoise(s.noiseTime, c + 2)};
        const Vec3 turn{ShakeNoise(s.noiseTime, c + 3), ShakeNoise(s.noiseTime, c + 4),
                        ShakeNoise(s.noiseTime, c + 5)};
        position += Scale(move, s.positionInfluence) * strength;
        rotation += Scale(turn, s.rotationInfluence) * strength;
    }
    positionOffset_ = position;
    rotationOffset_ = rotation;
}

void CameraShaker::OnDisabled() {
    // No tick will refresh the offsets, and a camera frozen mid-shake would look broken.
    positionOffset_ = Vec3::Zero();
    rotationOffset_ = Vec3::Zero();
}

}  // namespace platform
