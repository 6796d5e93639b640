/*
 * Checks a badge that reveals one of its hidden pictures at random when it is instantiated and
 * then floats along its own up axis. The template builds the badge with a chosen number of
 * pictures, and the tests read the result from the active flags of its children.
 */
#include <gtest/gtest.h>

#include <vector>

#include "feedback/TextSmashBehaviour.h"
#include "platform/World.h"
#include "support/TestEngine.h"

using platform::SceneObject;
using platform::Template;
using platform::Vec3;
using testing_support::TestEngine;

namespace {

// A badge like the praise text: its pictures start hidden under it.
Template Badge(int pictures) {
    return {"Badge", [pictures](SceneObject& root) {
                auto& badge = root.AddComponent<feedback::TextSmashBehaviour>();
                badge.speed = 3.0f;
                for (int i = 0; i < pictures; ++i) {
                    SceneObject& p = root.GetWorld().CreateObject("Picture", &root);
                    badge.randomSprites.emplace_back(&p.AddComponent<platform::MeshRenderer>());
                    // Hidden here, so any picture found active later was switched on by the
                    // behaviour.
                    p.SetActive(false);
                }
            }};
}

// Counts each child's own flag, so the result does not depend on whether the badge itself is
// active.
int ShownPictures(SceneObject& badge) {
    int shown = 0;
    for (std::size_t i = 0; i < badge.GetTransform().ChildCount(); ++i) {
        shown += badge.GetTransform().Child(i).Object().ActiveSelf() ? 1 : 0;
    }
    return shown;
}

}  // namespace

TEST(TextSmashBehaviour, ShowsExactlyOnePictureChosenAtRandom) {
    struct Case {
        int pictures;
        int shown;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {3, 1}};
    for (const Case& c : cases) {
        TestEngine t;
        t.LoadFixture([](platform::World&) {});
        // One slot per picture, sized for the largest case of three.
        std::vector<int> picked(3, 0);
        for (int i = 0; i < 30; ++i) {
            SceneObject& badge = t.World().Instantiate(Badge(c.pictures));
            // No frame has run yet: the choice must already be made when Instantiate returns.
            EXPECT_EQ(ShownPictures(badge), c.shown);
            for (std::size_t k = 0; k < badge.GetTransform().ChildCount(); ++k) {
                picked[k] += badge.GetTransform().Child(k).Object().ActiveSelf() ? 1 : 0;
            }
        }
        for (int k = 0; k < c.pictures; ++k) {
            // With even odds, one given picture of three is missed in all 30 draws about 5 times
            // in a million.
            EXPECT_GT(picked[k], 0) << "picture " << k << " of " << c.pictures;
        }
    }
}

TEST(TextSmashBehaviour, FloatsAlongItsOwnUpAxis) {
    TestEngine t;
    t.LoadFixture([](platform::World&) {});
    SceneObject& badge = t.World().Instantiate(Badge(1));
    // Turned by 90 degrees about z, the badge's up axis points along world -x, so one second at
    // speed 3 ends at x = -3.
    badge.GetTransform().SetRotation(platform::Quat::Euler(0.0f, 0.0f, 90.0f));
    t.Simulate(1.0f);
    const Vec3 p = badge.GetTransform().Position();
    EXPECT_NEAR(p.x, -3.0f, 1e-3f);
    EXPECT_NEAR(p.y, 0.0f, 1e-3f);
}
