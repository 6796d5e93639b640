/*
 * Looks the shake up afresh on every call, through the shaker and by slot and generation, so no
 * pointer to a ShakeState outlives the call that fetched it. The setters just write fields of that
 * state; none of them touches the fade value itself. When the lookup yields null, setters return
 * without effect and getters report 0.
 */
#include "platform/ShakeHandle.h"

#include <algorithm>

#include "platform/CameraShaker.h"

namespace platform {

namespace {

float NonNegative(float seconds) {
    // The argument order matters: std::max returns its first argument when the comparison is
    // false, so not-a-number becomes 0 here too.
    return std::max(0.0f, seconds);
}

}  // namespace

ShakeHandle::ShakeHandle(CameraShaker& shaker, uint32_t slot, uint32_t generation)
    : shaker_(&shaker), slot_(slot), generation_(generation) {}

ShakeState* ShakeHandle::Target() const {
    CameraShaker* shaker = shaker_.Get();
    return shaker ? shaker->Find(slot_, generation_) : nullptr;
}

ShakeHandle::operator bool() const {
    return Target() != nullptr;
}

void ShakeHandle::StartFadeOut(float seconds) {
    if (ShakeState* s = Target()) {
        s->fadeOutTime = NonNegative(seconds);
        s->sustain = false;
        // The fade value is left as it is, so a half-faded shake continues from there without a
        // jump.
        s->fadingIn = false;
    }
}

void ShakeHandle::StartFadeIn(float seconds) {
    if (ShakeState* s = Target()) {
        s->fadeInTime = NonNegative(seconds);
        s->sustain = true;
        s->fadingIn = true;
    }
}

void ShakeHandle::SetSustain(bool sustain) {
    if (ShakeState* s = Target()) {
        s->sustain = sustain;
    }
}

void ShakeHandle::SetFadeInTime(float seconds) {
    if (ShakeState* s = Target()) {
        s->fadeInTime = NonNegative(seconds);
    }
}

void ShakeHandle::SetFadeOutTime(float seconds) {
    if (ShakeState* s = Target()) {
        s->fadeOutTime = NonNegative(seconds);
    }
}

float ShakeHandle::Magnitude() const {
    const ShakeState* s = Target();
    return s ? s->magnitude : 0.0f;
}

void ShakeHandle::SetMagnitude(float magnitude) {
    if (ShakeState* s = Target()) {
        s->magnitude = magnitude;
    }
}

float ShakeHandle::CurrentFade() const {
    const ShakeState* s = Target();
    return s ? s->fade : 0.0f;
}

}  // namespace platform
