#pragma once

#include <string_view>
#include <vector>

#include "platform/Handle.h"

namespace platform {

class SceneObject;
class SoundEmitter;
class World;

// Finds which SoundEmitters were played since the last look, by comparing play counts. Only
// reads the world. An emitter is followed from the first time it is seen on an active object,
// counting from zero, so one that played on creation is heard; plays made while its object
// was inactive are heard when it is next active and enabled.
class SoundEmitterTracker {
public:
    // Appends to `started` the sound name of every play since the last call (several for an
    // emitter played several times). The names point into the emitters and are valid until
    // the world next changes. Allocates nothing once the lists have grown to the scene.
    void Poll(World& world, std::vector<std::string_view>& started);
    // Forgets every emitter (a new world).
    void Reset() { entries_.clear(); }

private:
    struct Entry {
        const SoundEmitter* emitter;
        ObjectHandle object;
        unsigned seenPlays;
        bool seen;
    };

    void Visit(SceneObject& object, std::vector<std::string_view>& started);

    std::vector<Entry> entries_;
    std::vector<SceneObject*> roots_;
};

}  // namespace platform
