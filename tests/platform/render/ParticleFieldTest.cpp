/*
 * Steps a ParticleField by hand against a small world and counts the particles that its
 * ParticleSystem components give rise to. Play and Stop are called on the component, but particles
 * appear, age and vanish in the field's next Step, so each check follows at least one step. The
 * numbers rest on the settings in AddSystem: bursts of 12, a lifetime of 1 s and no stream unless
 * a test asks for one.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleField.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestEngine.h"

namespace {

using platform::ParticleField;
using platform::ParticleSystem;

class ParticleFieldTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    // Built as a scene, so the settings are in place before the creation step runs.
    ParticleSystem& AddSystem(bool playOnCreate, int burst = 12, float rate = 0.0f) {
        // Filled in by the callback while LoadFixture runs, so it is set by the time it is
        // dereferenced below.
        ParticleSystem* made = nullptr;
        engine_.LoadFixture([&](platform::World& world) {
            platform::SceneObject& o = world.CreateObject("Particles");
            o.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
            made = &o.AddComponent<ParticleSystem>();
            made->playOnCreate = playOnCreate;
            made->burst = burst;
            made->rate = rate;
            made->lifetime = 1.0f;
            made->startSpeed = 2.0f;
        });
        return *made;
    }
    void Step(float seconds) {
        // Adding a half before the cast rounds to the nearest step: 0.7 s gives 42 steps even if
        // the float quotient comes out as 41.9999, and kDt itself gives one.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            field_.Step(engine_.World(), kDt);
        }
    }

    testing_support::TestEngine engine_;
    ParticleField field_;
};

TEST_F(ParticleFieldTest, EachPlayEmitsOneBurstFromTheObject) {
    ParticleSystem& p = AddSystem(true);
    Step(kDt);
    EXPECT_EQ(field_.ParticleCount(), 12u);
    field_.ForEachParticle([](const ParticleField::Particle& particle) {
        EXPECT_NEAR(particle.position.x, 1.0f, 1e-5f);
        EXPECT_NEAR(particle.position.y, 2.0f, 1e-5f);
    });
    Step(0.1f);
    EXPECT_EQ(field_.ParticleCount(), 12u) << "no stream without a rate";
    p.Play();
    p.Play();
    Step(kDt);
    // The first 12 are still alive, and two plays between steps count separately: 12 + 2 * 12 =
    // 36.
    EXPECT_EQ(field_.ParticleCount(), 36u);
}

TEST_F(ParticleFieldTest, ParticlesFadeAndDieWithinTheirLifetime) {
    AddSystem(true);
    Step(0.7f);
    ASSERT_EQ(field_.ParticleCount(), 12u) << "none lives shorter than 0.75 s";
    float lowestAlpha = 1.0f;
    field_.ForEachParticle([&](const ParticleField::Particle& particle) {
        lowestAlpha = std::min(lowestAlpha, particle.CurrentColor().a);
        EXPECT_LT(particle.Size(), particle.startSize);
    });
    EXPECT_LT(lowestAlpha, 1.0f) << "the short-lived ones are fading";
    // Brings the total to 66 steps, or 1.1 s, past the longest life of 1 s.
    Step(0.4f);
    EXPECT_EQ(field_.ParticleCount(), 0u);
}

TEST_F(ParticleFieldTest, RateStreamsForOneLifetimeUnlessLooping) {
    ParticleSystem& p = AddSystem(false, 0, 60.0f);
    p.lifetime = 0.5f;
    p.Play();
    Step(2.0f);
    // The stream runs for 0.5 s and its last particles live at most 0.5 s more, so they are gone
    // after about 1 s of the 2 s stepped.
    EXPECT_EQ(field_.ParticleCount(), 0u) << "a half second stream, long dead";
    p.loop = true;
    p.Play();
    Step(2.0f);
    // At 60 a second and at most 0.5 s of life, about 30 are alive at once; 20 leaves room for
    // shorter lives.
    EXPECT_GT(field_.ParticleCount(), 20u);
    p.Stop();
    Step(1.0f);
    EXPECT_EQ(field_.ParticleCount(), 0u);
}

TEST_F(ParticleFieldTest, ASystemThatGoesAwayTakesItsParticles) {
    ParticleSystem& p = AddSystem(true);
    Step(kDt);
    ASSERT_GT(field_.ParticleCount(), 0u);
    p.Object().SetActive(false);
    Step(kDt);
    EXPECT_EQ(field_.ParticleCount(), 0u);
    p.Object().SetActive(true);
    engine_.World().Destroy(p.Object());
    // The object goes away here, so p must not be read after this point.
    engine_.Frames(1);
    Step(kDt);
    EXPECT_EQ(field_.ParticleCount(), 0u);
}

TEST_F(ParticleFieldTest, AReactivatedSystemDoesNotReplayItsOldBursts) {
    ParticleSystem& p = AddSystem(true);
    Step(kDt);
    p.Object().SetActive(false);
    Step(kDt);
    p.Object().SetActive(true);
    Step(kDt);
    EXPECT_EQ(field_.ParticleCount(), 0u);
    p.Play();
    Step(kDt);
    // A count of 24 would mean the burst from before the deactivation had been played again.
    EXPECT_EQ(field_.ParticleCount(), 12u);
}

}  // namespace
