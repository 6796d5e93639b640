/*
 * Flies key icons to a counter and checks what changes on landing: the number of keys shown, the
 * counter's scale, its sound and the haptic pulse. Load builds the scene and must run before
 * Launch, which uses the level and counter it sets. The preference store carries over from one
 * Load to the next, so the looping tests write their start value first and then load.
 */
#include <gtest/gtest.h>

#include "feedback/KeyExplosionBehaviour.h"
#include "flow/LevelManager.h"
#include "flow/ProgressKeys.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/SoundEmitter.h"
#include "platform/World.h"
#include "support/TestEngine.h"

namespace {

using feedback::KeyExplosionBehaviour;

class KeyFlight : public ::testing::Test {
protected:
    void Load() {
        t.LoadFixture([this](platform::World& w) {
            level = &w.CreateObject("Level").AddComponent<flow::LevelManager>();
            counter = &w.CreateObject("KeyCounter");
            counter->GetTransform().SetPosition({-300.0f, -400.0f, 0.0f});
            landing = &counter->AddComponent<platform::SoundEmitter>();
            // Kept quiet at creation so that PlayCount holds nothing but landings.
            landing->playOnCreate = false;
        });
        // As the game manager does when the scene starts.
        level->InitCurrentLevel();
    }
    // Returns a handle rather than a reference because the icon is gone after landing; the handle
    // then tests false.
    platform::ObjectHandle Launch(int32_t keys) {
        platform::SceneObject& icon = t.World().CreateObject("Key");
        auto& key = icon.AddComponent<KeyExplosionBehaviour>();
        key.InitExplosionKey(*level, keys, counter->Handle());
        return icon.Handle();
    }
    int32_t Keys() { return t.Store().ReadInt(flow::keys::kKeys); }

    testing_support::TestEngine t;
    flow::LevelManager* level = nullptr;
    platform::SceneObject* counter = nullptr;
    platform::SoundEmitter* landing = nullptr;
};

TEST_F(KeyFlight, ShowsItsKeysOnArrivalCappedAtThreeBumpsAndIsGone) {
    struct Case {
        int32_t held;
        int32_t won;
        int32_t after;
    };
    // Holding 1 and winning 3 must show 3, not 4; holding 3 and winning 1 stays at 3.
    for (const Case c : {Case{0, 1, 1}, Case{1, 3, 3}, Case{3, 1, 3}}) {
        t.Store().WriteInt(flow::keys::kKeys, c.held);
        Load();
        // Stored when won, as the level manager does; the icon only carries them on screen.
        t.Store().WriteInt(flow::keys::kKeys, c.after);
        const platform::ObjectHandle key = Launch(c.won);
        t.Simulate(0.5f);
        EXPECT_EQ(level->GetKeysShown(), c.held) << "in flight";
        t.Simulate(3.0f);
        EXPECT_FALSE(key);
        EXPECT_EQ(level->GetKeysShown(), c.after) << c.held << " + " << c.won;
        EXPECT_EQ(Keys(), c.after) << "the icon stores nothing";
        // The scale is 1.2 after one key and after three, so the bump does not grow with the
        // number won.
        EXPECT_FLOAT_EQ(counter->GetTransform().LocalScale().x, 1.2f);
    }
}

TEST_F(KeyFlight, LandingPlaysTheCountersSoundOnce) {
    Load();
    const platform::ObjectHandle key = Launch(1);
    t.Simulate(0.5f);
    EXPECT_EQ(landing->PlayCount(), 0u) << "in flight";
    t.Simulate(3.0f);
    EXPECT_FALSE(key);
    EXPECT_EQ(landing->PlayCount(), 1u);
}

TEST_F(KeyFlight, PulsesOnArrivalOnlyWhileVibrationIsExactlyOne) {
    struct Case {
        int32_t vibration;
        int pulses;
    };
    // The value 2 proves that the setting is compared with 1, not just tested for being nonzero.
    for (const Case c : {Case{1, 1}, Case{0, 0}, Case{2, 0}}) {
        t.Store().WriteInt(flow::keys::kVibration, c.vibration);
        Load();
        // All three cases share one engine, so pulses are counted as a difference.
        const int before = t.Haptics().ShortCount();
        Launch(1);
        t.Simulate(3.5f);
        EXPECT_EQ(t.Haptics().ShortCount() - before, c.pulses) << c.vibration;
    }
}

}  // namespace
