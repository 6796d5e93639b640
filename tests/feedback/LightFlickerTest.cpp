/*
 * Checks that a flickering light strays only a bounded way from the intensity, range and position
 * it was built with. One vector, the flicker's current value, drives all three, and the tests
 * recompute the light from it after each frame. With speed zero the light must stay exactly as
 * built.
 */
#include <gtest/gtest.h>

#include "feedback/LightFlicker.h"
#include "platform/World.h"
#include "support/TestEngine.h"

using platform::SceneObject;
using platform::Vec3;
using testing_support::TestEngine;

namespace {

struct Flame {
    platform::Light* light = nullptr;
    feedback::LightFlicker* flicker = nullptr;
};

// The pointers lead into the scene held by the engine, so they must not be used after another
// load.
Flame LoadFlame(TestEngine& t, float speed) {
    Flame f;
    t.LoadFixture([&f, speed](platform::World& w) {
        SceneObject& o = w.CreateObject("Flame");
        o.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
        f.light = &o.AddComponent<platform::Light>();
        f.light->intensity = 5.0f;
        f.light->range = 4.0f;
        f.flicker = &o.AddComponent<feedback::LightFlicker>();
        f.flicker->speed = speed;
    });
    return f;
}

}  // namespace

TEST(LightFlicker, WandersAroundItsStartValuesAndPicksNewTargets) {
    TestEngine t(3);
    Flame f = LoadFlame(t, 1.0f);
    int retargets = 0;
    Vec3 target = f.flicker->TargetValue();
    for (int frame = 0; frame < 300; ++frame) {
        t.Frames(1);
        const Vec3 v = f.flicker->CurrentValue();
        // A length of at most 1 keeps intensity within 2 to 8, range within 3.4 to 4.6 and the
        // position within 0.3 of its start.
        ASSERT_LE(v.Length(), 1.0001f);
        EXPECT_NEAR(f.light->intensity, 5.0f + 3.0f * v.x, 1e-4f);
        EXPECT_NEAR(f.light->range, 4.0f + 0.6f * v.y, 1e-4f);
        const Vec3 p = f.light->GetTransform().Position();
        EXPECT_NEAR(platform::Distance(p, Vec3(1.0f, 2.0f, 3.0f) + v * 0.3f), 0.0f, 1e-4f);
        // Compares once a frame, so several changes within one frame would count as one.
        if (!(f.flicker->TargetValue() == target)) {
            ++retargets;
            target = f.flicker->TargetValue();
        }
    }
    // Approach speeds of 10 to 40 per second reach a target within a few frames.
    EXPECT_GT(retargets, 20);
}

TEST(LightFlicker, SpeedZeroKeepsTheLightAsItWas) {
    TestEngine t(3);
    Flame f = LoadFlame(t, 0.0f);
    t.Simulate(2.0f);
    EXPECT_EQ(f.light->intensity, 5.0f);
    EXPECT_EQ(f.light->range, 4.0f);
    EXPECT_EQ(f.light->GetTransform().Position(), Vec3(1.0f, 2.0f, 3.0f));
}
