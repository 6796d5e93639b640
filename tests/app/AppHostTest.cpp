/*
 * Tests the app host one frame at a time, over a scene whose only object bursts particles and
 * starts a sound when created. The tests drive Frame, SetPaused and Launch, then read the outcome
 * from the recording audio output, the particle count and a component that counts its ticks. Each
 * test runs a frame before it checks anything.
 */
#include <gtest/gtest.h>

#include "app/AppHost.h"
#include "platform/AudioOutput.h"
#include "platform/SoundEmitter.h"
#include "platform/World.h"
#include "platform/render/ParticleSystem.h"
#include "support/TestEngine.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Counts the frames its object was ticked in.
class FrameCounter : public platform::Component {
public:
    int frames = 0;

protected:
    void OnTick() override { ++frames; }
};

// A host over a scene of one object that bursts particles and makes a sound when it is
// created.
class AppHostTest : public ::testing::Test {
protected:
    AppHostTest()
        : store_(platform::PreferenceStore::Open(dir_.Path() + "/prefs.txt")),
          clock_({2026, 12, 23}),
          host_({store_, clock_, haptics_, audio_, 1}, [](platform::Engine& engine) {
              engine.RegisterScene("Fixture", [](platform::World& world) {
                  platform::SceneObject& o = world.CreateObject("Effect");
                  o.AddComponent<platform::SoundEmitter>().sound = "coin";
                  o.AddComponent<platform::ParticleSystem>().burst = 8;
                  o.AddComponent<FrameCounter>();
              });
          }) {}

    // Looked up on each call, because Launch starts a new game with a new counter and a kept
    // reference would still mean the old one. It needs a scene that is already running.
    FrameCounter& Counter() { return *host_.Engine().GetWorld().FindInstance<FrameCounter>(); }
    // A sound that has not been played has no entry, which counts as 0 plays.
    int CoinPlays() const {
        auto it = audio_.Plays().find("coin");
        return it == audio_.Plays().end() ? 0 : it->second;
    }

    // The order matters: host_ is built last, from the members above it, and destroyed first, and
    // the store's file lies in dir_.
    testing_support::TempDir dir_;
    platform::PreferenceStore store_;
    platform::FixedClock clock_;
    platform::RecordingHaptics haptics_;
    platform::RecordingAudioOutput audio_;
    app::AppHost host_;
};

TEST_F(AppHostTest, AFrameRunsTheEngineStepsTheParticlesAndPlaysWhatStarted) {
    host_.Frame(kFrame);
    EXPECT_EQ(host_.Engine().ActiveSceneName(), "Fixture");
    EXPECT_EQ(host_.Particles().ParticleCount(), 8u);
    EXPECT_EQ(CoinPlays(), 1);
    host_.Frame(kFrame);
    EXPECT_EQ(CoinPlays(), 1) << "a sound is started once";
}

TEST_F(AppHostTest, TheVolumeReachesTheOutputWhenTheGameChangesIt) {
    host_.Frame(kFrame);
    EXPECT_FLOAT_EQ(audio_.Volume(), 1.0f);
    host_.Engine().SetAudioVolume(0.0f);
    host_.Frame(kFrame);
    EXPECT_FLOAT_EQ(audio_.Volume(), 0.0f);
}

TEST_F(AppHostTest, APausedHostAdvancesNothingAndHoldsTheSound) {
    host_.Frame(kFrame);
    host_.Frame(kFrame);
    const int ticks = Counter().frames;
    host_.SetPaused(true);
    EXPECT_TRUE(audio_.Paused());
    host_.Frame(kFrame);
    EXPECT_EQ(Counter().frames, ticks);
    host_.SetPaused(false);
    EXPECT_FALSE(audio_.Paused());
    host_.Frame(kFrame);
    EXPECT_EQ(Counter().frames, ticks + 1);
}

TEST_F(AppHostTest, ALaunchStartsAFreshGameWithoutTheOldParticles) {
    host_.Frame(kFrame);
    // Ends the test here if nothing has burst, since a count of 0 after Launch would then prove
    // nothing.
    ASSERT_GT(host_.Particles().ParticleCount(), 0u);
    host_.Launch();
    EXPECT_EQ(host_.Particles().ParticleCount(), 0u);
    host_.Frame(kFrame);
    EXPECT_EQ(Counter().frames, 1) << "a new game, counting from its first frame";
    // audio_ belongs to the fixture and outlives the old game, so its count runs on: one play from
    // each game.
    EXPECT_EQ(CoinPlays(), 2) << "the new game's effect is heard too";
}

}  // namespace
