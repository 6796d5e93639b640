#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

class World;

// Finds which SoundEmitters were played since the last look, by comparing play counts. Only
// reads the world's list of emitters. An emitter is followed from its creation, counting from
// zero, so one that played on creation is heard; plays made while its object was inactive or
// it was disabled are heard when it is next active and enabled.
class SoundEmitterTracker {
public:
    // Appends to `started` the sound name of every play since the last call (several for an
    // emitter played several times). The names point into the emitters and are valid until
    // the world next changes. Allocates nothing once the lists have grown to the scene.
    void Poll(const World& world, std::vector<std::string_view>& started);
    // Forgets every emitter (a new world).
    void Reset() { heard_.clear(); }

private:
    // Per slot of the world's emitter list.
    struct Heard {
        uint32_t serial = 0;
        unsigned plays = 0;
    };

    std::vector<Heard> heard_;
};

}  // namespace platform
