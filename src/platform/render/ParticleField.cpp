#include "platform/render/ParticleField.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/World.h"
#include "platform/render/ParticleSystem.h"

namespace platform {

namespace {

constexpr float kPi = 3.14159265f;
// The share of a particle's life over which it fades out.
constexpr float kFadeShare = 1.0f / 3.0f;

}  // namespace

Color ParticleField::Particle::CurrentColor() const {
    const float left = (lifetime - age) / (lifetime * kFadeShare);
    Color c = color;
    c.a *= std::clamp(left, 0.0f, 1.0f);
    return c;
}

void ParticleField::Step(const World& world, float dt) {
    const auto& slots = world.ParticleSystems().Slots();
    if (emitters_.size() < slots.size()) {
        emitters_.resize(slots.size());
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        Emitter& e = emitters_[i];
        const ParticleSystem* system = slots[i].component;
        if (!system) {
            e.particles.clear();
            e.serial = 0;
            continue;
        }
        if (e.serial != slots[i].serial) {
            // Counting from zero lets the burst of a system that played on creation show.
            e.serial = slots[i].serial;
            e.seenPlays = 0;
            e.sinceLastPlay = 0.0f;
            e.emitDebt = 0.0f;
            e.particles.clear();
            e.particles.reserve(kMaxPerSystem);
        }
        if (!system->IsActiveAndEnabled()) {
            // Nothing plays on an inactive object: what it played before stays played.
            e.particles.clear();
            e.seenPlays = system->PlayCount();
            continue;
        }
        Advance(e, *system, dt);
    }
}

void ParticleField::Reset() {
    for (Emitter& e : emitters_) {
        e.particles.clear();
        e.serial = 0;
    }
}

std::size_t ParticleField::ParticleCount() const {
    std::size_t n = 0;
    for (const Emitter& e : emitters_) {
        n += e.particles.size();
    }
    return n;
}

void ParticleField::Advance(Emitter& e, const ParticleSystem& system, float dt) {
    // Age and move what is already flying, then drop the expired in place.
    for (Particle& p : e.particles) {
        p.age += dt;
        p.velocity.y -= system.gravity * dt;
        p.position += p.velocity * dt;
    }
    e.particles.erase(std::remove_if(e.particles.begin(), e.particles.end(),
                                     [](const Particle& p) { return p.age >= p.lifetime; }),
                      e.particles.end());
    const unsigned plays = system.PlayCount();
    if (plays != e.seenPlays) {
        const unsigned newPlays = plays - e.seenPlays;
        e.seenPlays = plays;
        e.sinceLastPlay = 0.0f;
        e.emitDebt = 0.0f;
        Emit(e, system, system.burst * static_cast<int>(std::min(newPlays, 4u)));
    } else {
        e.sinceLastPlay += dt;
    }
    const bool streaming = system.IsPlaying() && system.rate > 0.0f &&
                           (system.loop || e.sinceLastPlay < system.lifetime);
    if (streaming) {
        e.emitDebt += system.rate * dt;
        const int count = static_cast<int>(e.emitDebt);
        e.emitDebt -= static_cast<float>(count);
        Emit(e, system, count);
    }
}

void ParticleField::Emit(Emitter& e, const ParticleSystem& system, int count) {
    const Transform& t = system.GetTransform();
    const Vec3 origin = t.Position();
    const Vec3 up = t.Up();
    // Any two axes across `up` span the cone's base.
    const Vec3 side = std::fabs(up.y) < 0.99f ? Cross(up, Vec3::Up()).Normalized()
                                              : Cross(up, Vec3::Right()).Normalized();
    const Vec3 across = Cross(up, side);
    const float cosSpread = std::cos(std::clamp(system.spreadDegrees, 0.0f, 180.0f) * kPi / 180.0f);
    const float lifetime = std::max(system.lifetime, 0.01f);
    for (int i = 0; i < count && e.particles.size() < kMaxPerSystem; ++i) {
        // Uniform over the spherical cap, so a full spread is an even sphere.
        const float cosTheta = 1.0f - Random01() * (1.0f - cosSpread);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = Random01() * 2.0f * kPi;
        const Vec3 dir = up * cosTheta + (side * std::cos(phi) + across * std::sin(phi)) * sinTheta;
        // A little spread in speed and size keeps a burst from looking like a shell.
        const float speed = system.startSpeed * (0.6f + 0.4f * Random01());
        Particle p;
        p.position = origin;
        p.velocity = dir * speed;
        p.lifetime = lifetime * (0.75f + 0.25f * Random01());
        p.startSize = system.startSize * (0.8f + 0.4f * Random01());
        p.color = system.startColor;
        e.particles.push_back(p);
    }
}

float ParticleField::Random01() {
    // xorshift32: the field's own sequence, apart from the game's seeded generator.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / 16777216.0f;
}

}  // namespace platform
