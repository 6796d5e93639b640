/*
 * Checks that a child object glides to its parent's origin at a fixed speed and leaves its
 * position alone once it is within the rest distance. Each case builds a new engine and compares
 * local positions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "feedback/MoveTo1Pos.h"
#include "platform/World.h"
#include "support/TestEngine.h"

using platform::SceneObject;
using platform::Vec3;
using testing_support::TestEngine;

TEST(MoveTo1Pos, GlidesOntoTheParentOriginAndRestsWithinATenth) {
    struct Case {
        Vec3 start;
        bool moves;
    };
    // A length of exactly 0.1 already counts as resting. The start of length 5 needs about a
    // quarter of a second, while 0.2 is shorter than one step.
    const Case cases[] = {{{0.05f, 0.0f, 0.0f}, false},
                          {{0.0f, 0.1f, 0.0f}, false},
                          {{3.0f, 0.0f, 4.0f}, true},
                          {{0.0f, -0.2f, 0.0f}, true}};
    for (const Case& c : cases) {
        TestEngine t;
        platform::ObjectHandle mover;
        t.LoadFixture([&](platform::World& w) {
            SceneObject& parent = w.CreateObject("Parent");
            // Away from the world origin, so that gliding to world zero instead of the parent
            // would fail.
            parent.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
            SceneObject& o = w.CreateObject("Mover", &parent);
            o.GetTransform().SetLocalPosition(c.start);
            o.AddComponent<feedback::MoveTo1Pos>();
            mover = o.Handle();
        });
        platform::Transform& tr = mover->GetTransform();
        if (!c.moves) {
            t.Simulate(1.0f);
            EXPECT_EQ(tr.LocalPosition(), c.start);
            continue;
        }
        // 20 units per second: the first tick went a third of a unit, or all the way.
        const float firstStep = std::min(c.start.Length(), 20.0f / 60.0f);
        // From length 5 one step leaves about 4.667; from 0.2 it leaves 0, with no overshoot.
        EXPECT_NEAR(tr.LocalPosition().Length(), c.start.Length() - firstStep, 1e-4f);
        t.Simulate(1.0f);
        const Vec3 rest = tr.LocalPosition();
        EXPECT_LE(rest.Length(), feedback::MoveTo1Pos::kRestDistance);
        t.Simulate(0.5f);
        EXPECT_EQ(tr.LocalPosition(), rest);
    }
}
