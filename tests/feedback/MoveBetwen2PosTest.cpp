/*
 * Checks an object that swings between two others as a triangle wave of the time since the engine
 * started. The test works out the same wave itself and compares positions after each frame, then
 * moves one end to show that the end points are read live.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "feedback/MoveBetwen2Pos.h"
#include "platform/World.h"
#include "support/TestEngine.h"

using platform::SceneObject;
using platform::Vec3;
using testing_support::TestEngine;

TEST(MoveBetwen2Pos, PingPongsOnAppTimeBetweenLiveEndPoints) {
    TestEngine t;
    platform::ObjectHandle mover;
    platform::ObjectHandle end;
    t.LoadFixture([&](platform::World& w) {
        SceneObject& a = w.CreateObject("A");
        SceneObject& b = w.CreateObject("B");
        b.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
        SceneObject& o = w.CreateObject("Mover");
        auto& m = o.AddComponent<feedback::MoveBetwen2Pos>();
        m.pos1 = a.Handle();
        m.pos2 = b.Handle();
        m.speed = 2.0f;
        mover = o.Handle();
        end = b.Handle();
    });
    // Folds time into a fraction from 0 to 1 and back. At 0.25 s the product is 0.5, giving 0.5 on
    // the way out; at 0.75 s it is 1.5, giving 0.5 on the way back.
    auto expectedFraction = [&t] {
        const double s = t.Engine().GetTime().SinceStart() * 2.0;
        const double r = std::fmod(s, 2.0);
        return static_cast<float>(r <= 1.0 ? r : 2.0 - r);
    };
    float highest = 0.0f;
    float lowestAfterPeak = 1.0f;
    for (int frame = 0; frame < 60; ++frame) {
        t.Frames(1);
        const float x = mover->GetTransform().Position().x;
        EXPECT_NEAR(x, 10.0f * expectedFraction(), 1e-4f);
        highest = std::max(highest, x);
        // By now the peak at half a second has passed, so the small values of the way out cannot
        // count as the return.
        if (frame > 35) {
            lowestAfterPeak = std::min(lowestAfterPeak, x);
        }
    }
    // Speed 2: out in half a second, back in the next half.
    EXPECT_GT(highest, 9.5f);
    EXPECT_LT(lowestAfterPeak, 0.5f);

    // The new end lies on another axis, so an old copy of it would show up in x.
    end->GetTransform().SetPosition({0.0f, 0.0f, 20.0f});
    t.Frames(1);
    const Vec3 p = mover->GetTransform().Position();
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_NEAR(p.z, 20.0f * expectedFraction(), 1e-4f);
}
