/*
 * Loads the game's sounds into a SoundBank and checks them as data: length, peak level and a
 * silent last sample. A second test builds the game scene in a TestEngine and checks that the
 * sound name on each emitter it gathers is known to the bank.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/SoundEmitter.h"
#include "platform/World.h"
#include "platform/audio/SoundBank.h"
#include "scenes/GameScene.h"
#include "scenes/sounds/GameSounds.h"
#include "support/TestEngine.h"

namespace {

using platform::SoundBank;

TEST(GameSounds, EverySoundIsShortWithinFullScaleAndEndsWithoutAClick) {
    const SoundBank bank(scenes::GameSounds(), 48000);
    ASSERT_EQ(bank.Sounds().size(), 12u);
    EXPECT_TRUE(bank.Knows(scenes::kFallbackSound));
    for (const SoundBank::Sound& s : bank.Sounds()) {
        // At 48000 samples per second the limits are 480 samples, or 10 ms, and 96000 samples, or
        // two seconds; both ends are excluded.
        EXPECT_GT(s.samples.size(), 48000u / 100) << s.name;
        EXPECT_LT(s.samples.size(), 48000u * 2) << s.name;
        float peak = 0.0f;
        for (float v : s.samples) {
            peak = std::max(peak, std::fabs(v));
        }
        EXPECT_NEAR(peak, 0.8f, 0.01f) << s.name;
        EXPECT_NEAR(s.samples.back(), 0.0f, 1e-3f) << s.name;
    }
}

TEST(GameSounds, EveryEmitterOfTheGameSceneNamesASoundTheGameHas) {
    // Only names are looked up here, so the low rate has no bearing on the result.
    const SoundBank bank(scenes::GameSounds(), 8000);
    testing_support::TestEngine t;
    t.LoadFixture([](platform::World& w) { scenes::BuildGameScene(w); });
    std::vector<platform::SceneObject*> roots;
    t.World().Roots(roots);
    std::vector<platform::SoundEmitter*> emitters;
    for (platform::SceneObject* root : roots) {
        root->GetComponentsInChildren(emitters, true);
    }
    ASSERT_FALSE(emitters.empty());
    for (const platform::SoundEmitter* e : emitters) {
        EXPECT_TRUE(bank.Knows(e->sound)) << e->Object().Name() << " plays \"" << e->sound << '"';
    }
}

}  // namespace
