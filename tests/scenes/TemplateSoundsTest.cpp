/*
 * Checks which sound the effect templates and the scene's panels and counters carry. Both tests
 * load the game scene into a TestEngine and reach the emitters through EmitterOf: one from freshly
 * instantiated templates, the other from objects found by name. They compare the sound name and
 * the playOnCreate flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/SceneObject.h"
#include "platform/SoundEmitter.h"
#include "platform/World.h"
#include "scenes/CarTemplates.h"
#include "scenes/FinishTemplates.h"
#include "scenes/GameScene.h"
#include "stacking/StackManager.h"
#include "support/TestEngine.h"

namespace {

using platform::SoundEmitter;

// Gives null both for a missing object and for one without an emitter, so a single assertion in
// the caller covers both. Only the object itself is asked, not its children.
const SoundEmitter* EmitterOf(const platform::SceneObject* object) {
    return object ? object->GetComponent<SoundEmitter>() : nullptr;
}

// What a player expects to hear as each effect appears: the template's root plays it.
TEST(TemplateSounds, EffectsPlayTheirSoundWhenCreated) {
    testing_support::TestEngine t;
    stacking::StackManager* stack = nullptr;
    t.LoadFixture([&](platform::World& w) {
        scenes::BuildGameScene(w);
        stack = w.FindInstance<stacking::StackManager>();
    });
    // The table below reads templates out of the manager, so the test has to stop here if the
    // scene holds none.
    ASSERT_NE(stack, nullptr);
    struct Case {
        platform::Template recipe;
        const char* sound;
    };
    const Case cases[] = {
        {stack->explosionTemplate, "pop"},         {stack->textGreatTemplate, "praise"},
        {scenes::CarLandingTemplate(), "thud"},    {scenes::GroundParticleTemplate(), "thud"},
        {scenes::FinishBurstTemplate(), "whoosh"}, {scenes::MultiplierParticleTemplate(), "chime"},
        {stack->newObjectTemplate, "chime"},
    };
    for (const Case& c : cases) {
        const SoundEmitter* emitter = EmitterOf(&t.World().Instantiate(c.recipe));
        ASSERT_NE(emitter, nullptr) << c.recipe.name;
        EXPECT_EQ(emitter->sound, c.sound) << c.recipe.name;
        EXPECT_TRUE(emitter->playOnCreate) << c.recipe.name;
    }
}

// Panels sound as they first show; the counters sound as flying rewards land on them.
TEST(TemplateSounds, PanelsAndCountersCarryTheirSounds) {
    testing_support::TestEngine t;
    t.LoadFixture([](platform::World& w) { scenes::BuildGameScene(w); });
    struct Case {
        const char* object;
        const char* sound;
        bool playOnCreate;
    };
    const Case cases[] = {
        {"WinPanel", "win", true},
        {"Chest0Opened", "chest", true},
        {"CoinIcon", "coin", false},
        {"KeyCounter", "key", false},
    };
    for (const Case& c : cases) {
        const SoundEmitter* emitter = EmitterOf(t.World().FindByName(c.object));
        ASSERT_NE(emitter, nullptr) << c.object;
        EXPECT_EQ(emitter->sound, c.sound) << c.object;
        EXPECT_EQ(emitter->playOnCreate, c.playOnCreate) << c.object;
        // No frame has run since the scene was loaded, so for the first two rows a set
        // playOnCreate flag has not been enough to make a sound.
        EXPECT_EQ(emitter->PlayCount(), 0u) << c.object << " is silent until it shows";
    }
}

}  // namespace
