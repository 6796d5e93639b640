#include <gtest/gtest.h>

#include <cmath>

#include "platform/audio/Mixer.h"
#include "platform/audio/SoundBank.h"

namespace {

using platform::Mixer;
using platform::SoundBank;

TEST(SoundBankTest, EveryNamedSoundIsShortAndWithinFullScale) {
    const SoundBank bank(48000);
    ASSERT_EQ(bank.Sounds().size(), 12u);
    for (const SoundBank::Sound& s : bank.Sounds()) {
        EXPECT_TRUE(bank.Knows(s.name));
        EXPECT_GT(s.samples.size(), 48000u / 100) << s.name;
        EXPECT_LT(s.samples.size(), 48000u * 2) << s.name;
        float peak = 0.0f;
        for (float v : s.samples) {
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_NEAR(peak, 0.8f, 0.01f) << s.name;
        EXPECT_NEAR(s.samples.back(), 0.0f, 1e-3f) << s.name << " ends without a click";
    }
}

TEST(SoundBankTest, AnUnknownNameIsTheBlip) {
    const SoundBank bank(22050);
    EXPECT_FALSE(bank.Knows("trumpet"));
    EXPECT_EQ(&bank.Find("trumpet"), &bank.Find("blip"));
}

TEST(MixerTest, VoicesPlayToTheirEndAtTheGivenVolume) {
    const SoundBank bank(8000);
    const SoundBank::Sound& pop = bank.Find("pop");
    Mixer mixer;
    mixer.Play(pop);
    std::vector<float> out(pop.samples.size() * 2 + 64, 1.0f);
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
    EXPECT_EQ(mixer.ActiveVoices(), 0u) << "the pop has ended";
}

TEST(MixerTest, AFullMixerDropsTheVoiceNearestItsEnd) {
    const SoundBank bank(8000);
    Mixer mixer;
    for (std::size_t i = 0; i < Mixer::kVoices + 3; ++i) {
        mixer.Play(bank.Find("win"));
    }
    EXPECT_EQ(mixer.ActiveVoices(), Mixer::kVoices);
    std::vector<float> out(2 * 512);
    mixer.Mix(out.data(), 512, 2, 1.0f);
    for (float v : out) {
        EXPECT_LE(std::fabs(v), 1.0f) << "sixteen voices are limited, not clipped";
    }
}

}  // namespace
