/*
 * Compares each emitter's play count with the one remembered for its slot and reports the
 * difference as sound names.
 */
#include "platform/audio/SoundEmitterTracker.h"

#include "platform/SoundEmitter.h"
#include "platform/World.h"

namespace platform {

void SoundEmitterTracker::Poll(const World& world, std::vector<std::string_view>& started) {
    const auto& slots = world.SoundEmitters().Slots();
    if (heard_.size() < slots.size()) {
        heard_.resize(slots.size());
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const SoundEmitter* emitter = slots[i].component;
        if (!emitter) {
            continue;
        }
        Heard& h = heard_[i];
        // A new serial means the slot has passed to another emitter, whose plays count from zero.
        if (h.serial != slots[i].serial) {
            h = {slots[i].serial, 0};
        }
        // Leaves the remembered count alone, so these plays stay owed.
        if (!emitter->IsActiveAndEnabled()) {
            continue;
        }
        // A remembered 2 against a count of 5 adds the name three times.
        for (unsigned n = h.plays; n != emitter->PlayCount(); ++n) {
            started.push_back(emitter->sound);
        }
        h.plays = emitter->PlayCount();
    }
}

}  // namespace platform
