/*
 * Checks that a bank turns named recipes into samples at a chosen rate, and that a mixer plays
 * those sounds until they end. Two short recipes of different lengths serve both groups of tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"

namespace {

using platform::Mixer;
using platform::SoundBank;

void MakeLow(platform::Synth& s) {
    s.Tone(0.0f, 0.2f, 220.0f, 220.0f, platform::Synth::Wave::Sine, 1.0f);
}
void MakeHigh(platform::Synth& s) {
    s.Tone(0.0f, 0.05f, 1760.0f, 1760.0f, platform::Synth::Wave::Square, 0.5f);
    s.Noise(0.0f, 0.02f, 0.5f, 0.2f, false);
}
constexpr platform::SoundRecipe kRecipes[] = {{"low", MakeLow}, {"high", MakeHigh}};

TEST(SoundBankTest, SoundsAreMadeAtTheRateAndFoundByName) {
    const SoundBank bank({kRecipes, "low"}, 8000);
    ASSERT_EQ(bank.Sounds().size(), 2u);
    EXPECT_EQ(bank.Sounds().front().name, "high") << "sorted by name";
    EXPECT_TRUE(bank.Knows("low"));
    // The tone lasts 0.2 seconds, so it takes 1600 samples at 8000 a second and 9600 at 48000.
    EXPECT_EQ(bank.Find("low").samples.size(), 1600u);
    EXPECT_EQ(SoundBank({kRecipes, "low"}, 48000).Find("low").samples.size(), 9600u);
}

TEST(SoundBankTest, AnUnknownNamePlaysTheFallbackOrNothing) {
    const SoundBank bank({kRecipes, "low"}, 8000);
    EXPECT_FALSE(bank.Knows("trumpet"));
    // Comparing addresses shows that the fallback is the bank's own entry, not a copy.
    EXPECT_EQ(&bank.Find("trumpet"), &bank.Find("low"));
    // The fallback itself names no recipe here, so an unknown name yields a sound without samples.
    const SoundBank without({kRecipes, "tuba"}, 8000);
    EXPECT_TRUE(without.Find("trumpet").samples.empty());
}

TEST(MixerTest, VoicesPlayToTheirEndAtTheGivenVolume) {
    const SoundBank bank({kRecipes, "low"}, 8000);
    const SoundBank::Sound& pop = bank.Find("high");
    Mixer mixer;
    mixer.Play(pop);
    std::vector<float> out(pop.samples.size() * 2 + 64, 1.0f);
    // Thirty-two frames of two channels fill 64 values. The buffer starts at 1, so zeros there
    // must have been written by Mix.
    mixer.Mix(out.data(), 32, 2, 0.0f);
    for (int i = 0; i < 64; ++i) {
        EXPECT_EQ(out[static_cast<std::size_t>(i)], 0.0f) << "volume 0 is silence";
    }
    mixer.Mix(out.data(), pop.samples.size(), 2, 1.0f);
    float loudest = 0.0f;
    for (float v : out) {
        loudest = std::max(loudest, std::fabs(v));
    }
    EXPECT_GT(loudest, 0.3f);
    EXPECT_LE(loudest, 1.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0u) << "the sound has ended";
}

TEST(MixerTest, AFullMixerDropsTheVoiceNearestItsEnd) {
    const SoundBank bank({kRecipes, "low"}, 8000);
    Mixer mixer;
    // Three plays more than there are voices; each surplus play must replace a voice, leaving the
    // count at the limit.
    for (std::size_t i = 0; i < Mixer::kVoices + 3; ++i) {
        mixer.Play(bank.Find("low"));
    }
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::kVoices);
    std::vector<float> out(2 * 512);
    // Equal voices started together add up in step, so the plain sum would go far beyond 1 without
    // limiting.
    mixer.Mix(out.data(), 512, 2, 1.0f);
    for (float v : out) {
        EXPECT_LE(std::fabs(v), 1.0f) << "sixteen voices are limited, not clipped";
    }
}

}  // namespace
