/*
 * Tints particle systems through a component that holds a list of them, and checks which ones take
 * the colour. One listed system is destroyed before the call and another is never listed, so only
 * the surviving listed one may change.
 */
#include <gtest/gtest.h>

#include "feedback/ColorParticles.h"
#include "platform/World.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestEngine.h"

using testing_support::TestEngine;

namespace {

TEST(ColorParticles, TintsEveryListedSystemAndSkipsTheGoneOnes) {
    TestEngine t;
    feedback::ColorParticles* colour = nullptr;
    platform::ParticleSystem* kept = nullptr;
    platform::ParticleSystem* gone = nullptr;
    platform::ParticleSystem* unlisted = nullptr;
    t.LoadFixture([&](platform::World& world) {
        platform::SceneObject& burst = world.CreateObject("Burst");
        kept = &burst.AddComponent<platform::ParticleSystem>();
        gone = &world.CreateObject("Sparks", &burst).AddComponent<platform::ParticleSystem>();
        unlisted = &world.CreateObject("Smoke", &burst).AddComponent<platform::ParticleSystem>();
        colour = &burst.AddComponent<feedback::ColorParticles>();
        colour->particles = {kept, gone};
    });
    const platform::Color red{1.0f, 0.0f, 0.0f, 0.5f};
    // Destroyed at once rather than at the end of a frame, so the list already holds a dead entry
    // when the colour changes.
    t.World().DestroyNow(gone->Object());
    colour->ChangeColor(red);
    EXPECT_EQ(kept->startColor, red);
    // Being a child of the same object is not enough; only the list decides.
    EXPECT_EQ(unlisted->startColor, platform::Color::White());

    // With an empty list the call does nothing, and the earlier red stays.
    colour->particles.clear();
    colour->ChangeColor(platform::Color::Black());
    EXPECT_EQ(kept->startColor, red);
}

}  // namespace
