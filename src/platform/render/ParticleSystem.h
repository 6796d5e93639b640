#pragma once

#include <cstdint>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

namespace platform {

// An emitter of camera-facing quads, simulated on the CPU by the renderer. The game only plays,
// stops and colours it; the numbers below are authored in templates.
class ParticleSystem : public Component {
public:
    Color startColor = Color::White();
    float startSize = 0.2f;
    float startSpeed = 3.0f;
    float lifetime = 1.0f;
    // Particles per second while playing, plus a burst when Play is called.
    float rate = 0.0f;
    int burst = 20;
    float gravity = 5.0f;
    // Spread half-angle around the object's up axis, degrees (180: every direction).
    float spreadDegrees = 180.0f;
    bool loop = false;
    // Plays this system alone (not its children, which play themselves) when its object is
    // first active.
    bool playOnCreate = true;

    // With children: every particle system on this object and its descendants, skipping
    // those on inactive objects (so nothing happens when this object itself is inactive).
    // Without: only this system. Each Play starts a new burst.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    bool IsPlaying() const { return playing_; }
    // Counts Play calls, so the renderer emits a new burst for each.
    unsigned PlayCount() const { return playCount_; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    bool playing_ = false;
    unsigned playCount_ = 0;
    uint32_t registrySlot_ = ComponentRegistry<ParticleSystem>::kNoSlot;
};

}  // namespace platform
