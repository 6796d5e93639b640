#include <gtest/gtest.h>

#include "feedback/RotationBehavior.h"
#include "platform/World.h"
#include "support/TestEngine.h"

using platform::Quat;
using platform::SceneObject;
using platform::Vec3;
using testing_support::TestEngine;

TEST(RotationBehavior, SpinsAboutItsLocalAxisAtItsRate) {
    TestEngine t;
    platform::ObjectHandle spinner;
    t.LoadFixture([&](platform::World& w) {
        SceneObject& o = w.CreateObject("Spinner");
        // Laid on its side: its own y axis points along world -x.
        o.GetTransform().SetRotation(Quat::Euler(0.0f, 0.0f, 90.0f));
        auto& r = o.AddComponent<feedback::RotationBehavior>();
        r.speed = 90.0f;
        spinner = o.Handle();
    });
    const Quat start = spinner->GetTransform().Rotation();
    t.Simulate(1.0f);
    const Quat turned = spinner->GetTransform().Rotation();
    // A turn about its own y is a turn about world x; its own y axis stays where it was.
    const Vec3 up = turned * Vec3::Up();
    EXPECT_NEAR(up.x, -1.0f, 1e-4f);
    EXPECT_NEAR(platform::Angle(start, turned), 90.0f, 0.05f);
}
