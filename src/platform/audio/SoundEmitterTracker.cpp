#include "platform/audio/SoundEmitterTracker.h"

#include <algorithm>

#include "platform/SceneObject.h"
#include "platform/SoundEmitter.h"
#include "platform/World.h"

namespace platform {

void SoundEmitterTracker::Poll(World& world, std::vector<std::string_view>& started) {
    for (Entry& e : entries_) {
        e.seen = false;
    }
    roots_.clear();
    world.Roots(roots_);
    for (SceneObject* root : roots_) {
        Visit(*root, started);
    }
    // Entries of emitters not met are kept while their objects live (they may come back
    // active) and dropped once the objects are gone.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [](const Entry& e) { return !e.seen && !e.object; }),
                   entries_.end());
}

void SoundEmitterTracker::Visit(SceneObject& object, std::vector<std::string_view>& started) {
    if (!object.ActiveSelf()) {
        return;
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        const auto* emitter = dynamic_cast<const SoundEmitter*>(&object.ComponentAt(i));
        if (!emitter || !emitter->Enabled()) {
            continue;
        }
        const ObjectHandle handle = object.Handle();
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
            return e.emitter == emitter && e.object == handle;
        });
        if (it == entries_.end()) {
            entries_.push_back({emitter, handle, 0, false});
            it = entries_.end() - 1;
        }
        it->seen = true;
        for (unsigned n = it->seenPlays; n != emitter->PlayCount(); ++n) {
            started.push_back(emitter->sound);
        }
        it->seenPlays = emitter->PlayCount();
    }
    const Transform& t = object.GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        Visit(t.Child(i).Object(), started);
    }
}

}  // namespace platform
