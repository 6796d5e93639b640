#pragma once

#include <cstdint>

#include "platform/Ref.h"

namespace platform {

class CameraShaker;
struct ShakeState;

// One running shake of the CameraShaker, reached by slot and generation: it tests false once
// the shake has faded out and been removed (or the shaker's object is gone), and then every
// call on it does nothing. Copies refer to the same shake.
class ShakeHandle {
public:
    ShakeHandle() = default;

    explicit operator bool() const;

    // Fades out from the current strength over `seconds` (0: gone at the next tick), then the
    // shake ends. Stops sustaining.
    void StartFadeOut(float seconds);
    // Fades (back) in from the current strength over `seconds` and holds there: sustains.
    void StartFadeIn(float seconds);
    // A sustained shake holds at full strength once faded in; one that is not fades out as
    // soon as it has faded in, over its fade-out time.
    void SetSustain(bool sustain);
    // The durations used by the next fade in or out; negative counts as 0 (instant).
    void SetFadeInTime(float seconds);
    void SetFadeOutTime(float seconds);

    float Magnitude() const;
    void SetMagnitude(float magnitude);
    // 0 (silent) to 1 (full strength), as last advanced by the shaker's tick.
    float CurrentFade() const;

private:
    friend class CameraShaker;

    ShakeHandle(CameraShaker& shaker, uint32_t slot, uint32_t generation);
    // The shake while it runs, else null.
    ShakeState* Target() const;

    Ref<CameraShaker> shaker_;
    uint32_t slot_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace platform
