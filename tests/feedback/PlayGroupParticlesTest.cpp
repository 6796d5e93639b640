/*
 * Checks that one call starts or stops a list of particle systems along with the systems parented
 * below them. A group with an empty list must accept both calls and do nothing.
 */
#include <gtest/gtest.h>

#include "feedback/PlayGroupParticles.h"
#include "platform/World.h"
#include "support/TestEngine.h"

using platform::ParticleSystem;
using platform::SceneObject;
using testing_support::TestEngine;

TEST(PlayGroupParticles, PlaysAndStopsEverySystemWithItsChildren) {
    TestEngine t;
    feedback::PlayGroupParticles* group = nullptr;
    feedback::PlayGroupParticles* empty = nullptr;
    ParticleSystem* a = nullptr;
    ParticleSystem* aChild = nullptr;
    ParticleSystem* b = nullptr;
    t.LoadFixture([&](platform::World& w) {
        // With automatic play off, the play counts below come only from the group's calls.
        auto quiet = [](ParticleSystem& s) { s.playOnCreate = false; };
        SceneObject& root = w.CreateObject("Boost");
        group = &root.AddComponent<feedback::PlayGroupParticles>();
        empty = &w.CreateObject("Nothing").AddComponent<feedback::PlayGroupParticles>();
        SceneObject& first = w.CreateObject("Trail", &root);
        a = &first.AddComponent<ParticleSystem>();
        aChild = &w.CreateObject("Sparks", &first).AddComponent<ParticleSystem>();
        b = &w.CreateObject("Smoke", &root).AddComponent<ParticleSystem>();
        quiet(*a);
        quiet(*aChild);
        quiet(*b);
        // The child system is left out on purpose: it can only start through its parent in the
        // list.
        group->particles = {a, b};
    });
    empty->PlayParticles();
    empty->StopParticles();
    EXPECT_FALSE(a->IsPlaying());

    group->PlayParticles();
    // A second call while playing must start each system again, hence the count of 2, and the
    // child must not be started twice per call.
    group->PlayParticles();
    for (ParticleSystem* s : {a, aChild, b}) {
        EXPECT_TRUE(s->IsPlaying());
        EXPECT_EQ(s->PlayCount(), 2u);
    }
    group->StopParticles();
    for (ParticleSystem* s : {a, aChild, b}) {
        EXPECT_FALSE(s->IsPlaying());
    }
}
