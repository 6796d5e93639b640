/*
 * Keeps the emitter in its world's registry between OnCreate and OnDestroy, storing the slot from
 * Add because Remove needs it.
 */
#include "platform/SoundEmitter.h"

#include "platform/SceneObject.h"
#include "platform/World.h"

namespace platform {

void SoundEmitter::OnCreate() {
    registrySlot_ = Object().GetWorld().SoundEmitters().Add(*this);
    if (playOnCreate) {
        Play();
    }
}

void SoundEmitter::OnDestroy() {
    Object().GetWorld().SoundEmitters().Remove(registrySlot_);
    registrySlot_ = ComponentRegistry<SoundEmitter>::kNoSlot;
}

}  // namespace platform
