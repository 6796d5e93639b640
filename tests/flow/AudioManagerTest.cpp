/*
 * Checks the sound switch that sets the engine's volume and the matching icon. Creating the
 * manager silences the engine; the volume follows the setting only once UpdateMuteState or
 * ChangeMuteState is called. The manager stays alive across scene loads while its icon does not,
 * so it must work without one.
 */
#include <gtest/gtest.h>

#include "flow/AudioManager.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "support/TestEngine.h"

namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Full volume before the load, so the silence tested later must come from the manager.
        t.Engine().SetAudioVolume(1.0f);
        t.LoadFixture([this](platform::World& w) {
            auto& sound = w.CreateObject("SoundSwitch").AddComponent<flow::AudioManager>();
            sound.soundOnSprite = "on";
            sound.soundOffSprite = "off";
            sound.isSoundEnable = true;
            auto& picture = w.CreateObject("SoundIcon").AddComponent<platform::Image>();
            sound.muteImage = &picture;
            audio = &sound;
            icon = &picture;
        });
    }

    testing_support::TestEngine t;
    flow::AudioManager* audio = nullptr;
    platform::Image* icon = nullptr;
};

TEST_F(AudioManagerTest, IsSilentFromCreationUntilTheSettingIsApplied) {
    EXPECT_EQ(t.Engine().AudioVolume(), 0.0f);
    EXPECT_TRUE(audio->Object().KeptAcrossLoads());
    audio->UpdateMuteState();
    EXPECT_EQ(t.Engine().AudioVolume(), 1.0f);
    EXPECT_EQ(icon->sprite, "on");
}

TEST_F(AudioManagerTest, ChangeMuteStateToggles) {
    // Applies the enabled state first, so that the next call is a real change from on to off.
    audio->UpdateMuteState();
    audio->ChangeMuteState();
    EXPECT_FALSE(audio->isSoundEnable);
    EXPECT_EQ(t.Engine().AudioVolume(), 0.0f);
    EXPECT_EQ(icon->sprite, "off");
    audio->ChangeMuteState();
    EXPECT_TRUE(audio->isSoundEnable);
    EXPECT_EQ(t.Engine().AudioVolume(), 1.0f);
    EXPECT_EQ(icon->sprite, "on");
}

TEST_F(AudioManagerTest, SurvivesASceneLoadAndSkipsAPictureThatIsGone) {
    // The empty scene removes the icon, so the fixture's icon pointer must not be used after this;
    // audio stays valid.
    t.LoadFixture([](platform::World&) {});
    ASSERT_EQ(t.World().FindInstance<flow::AudioManager>(), audio);
    audio->ChangeMuteState();
    EXPECT_EQ(t.Engine().AudioVolume(), 0.0f);
    // Applying the setting again must keep the sound off and not flip it back.
    audio->UpdateMuteState();
    EXPECT_EQ(t.Engine().AudioVolume(), 0.0f);
}

}  // namespace
