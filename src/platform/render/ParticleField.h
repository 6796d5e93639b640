#pragma once

#include <cstdint>
#include <vector>

#include "platform/Color.h"
#include "platform/Vec3.h"

namespace platform {

class ParticleSystem;
class World;

// The particles of every ParticleSystem in a world, simulated on the CPU in world space. It
// only reads the systems, with its own random numbers, so stepping it (or not) never changes
// the game. How a system's settings play out:
//  - each Play (a rise of PlayCount) emits `burst` particles at once;
//  - while the system IsPlaying, `rate` particles a second follow: for as long as it plays when
//    it loops, otherwise for one `lifetime` after each Play;
//  - particles leave from the object's position in a cone of `spreadDegrees` around its up
//    axis at `startSpeed`, fall with `gravity`, shrink to half their `startSize` and fade out
//    over their last third of `lifetime` seconds.
// A system whose object is gone, inactive or disabled loses its particles. At most
// kMaxPerSystem particles live per system; emission beyond that is dropped.
class ParticleField {
public:
    static constexpr std::size_t kMaxPerSystem = 512;

    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float startSize = 0.2f;
        Color color;

        float Size() const { return startSize * (1.0f - 0.5f * age / lifetime); }
        Color CurrentColor() const;
    };

    // Advances every particle by `dt` seconds of frame time and emits what the systems ask for.
    // Call once per game frame, after Engine::Frame. Allocates nothing once the lists have
    // grown to the scene.
    void Step(const World& world, float dt);
    // Forgets every system and particle (a new world).
    void Reset();

    template <class Fn>
    void ForEachParticle(Fn&& fn) const {
        for (const Emitter& e : emitters_) {
            for (const Particle& p : e.particles) {
                fn(p);
            }
        }
    }
    std::size_t ParticleCount() const;

private:
    // Per slot of the world's particle system list.
    struct Emitter {
        uint32_t serial = 0;
        unsigned seenPlays = 0;
        float sinceLastPlay = 0.0f;
        float emitDebt = 0.0f;
        std::vector<Particle> particles;
    };

    void Advance(Emitter& e, const ParticleSystem& system, float dt);
    void Emit(Emitter& e, const ParticleSystem& system, int count);
    float Random01();

    std::vector<Emitter> emitters_;
    uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace platform
