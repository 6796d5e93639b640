/*
 * Checks the transform hierarchy on a parent and child pair: how world poses build up, what
 * reparenting preserves, which space a move is made in, and which moves are marked as made by
 * code. Each test gets a fresh engine and pair, sets local or world values, and reads the derived
 * pose back.
 */
#include <gtest/gtest.h>

#include "platform/World.h"
#include "support/TestEngine.h"

using platform::Quat;
using platform::SceneObject;
using platform::Space;
using platform::Vec3;
using testing_support::TestEngine;

namespace {

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct TransformFixture : ::testing::Test {
    // Members are initialised in the order they are declared. The engine must come before the
    // objects it creates, and the parent before the child that takes its address.
    TestEngine t;
    SceneObject& parent = t.World().CreateObject("parent");
    SceneObject& child = t.World().CreateObject("child", &parent);
};

}  // namespace

TEST_F(TransformFixture, ChildWorldPoseFollowsParentTranslationRotationAndScale) {
    parent.GetTransform().SetPosition({1, 2, 3});
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    // The local offset is scaled, then turned, then moved: (0, 0, 1) becomes (0, 0, 2), then (2,
    // 0, 0), and adding (1, 2, 3) gives (3, 2, 3).
    child.GetTransform().SetLocalPosition({0, 0, 1});
    // Turning 90 degrees about y sends +z to +x.
    ExpectNear(child.GetTransform().Position(), {3, 2, 3});
    ExpectNear(child.GetTransform().Forward(), {1, 0, 0});
    ExpectNear(parent.GetTransform().WorldToLocalPoint({3, 2, 3}), {0, 0, 1});
    ExpectNear(parent.GetTransform().LocalToWorldPoint({0, 0, 1}), {3, 2, 3});
}

TEST_F(TransformFixture, ReparentingKeepsTheWorldPose) {
    parent.GetTransform().SetPosition({5, 0, 0});
    parent.GetTransform().SetEulerAngles({0, 0, 30});
    SceneObject& other = t.World().CreateObject("other");
    other.GetTransform().SetPosition({-2, 1, 0});
    other.GetTransform().SetEulerAngles({0, 45, 0});
    child.GetTransform().SetLocalPosition({1, 1, 1});
    const Vec3 before = child.GetTransform().Position();
    const Quat rotationBefore = child.GetTransform().Rotation();

    // Without the second argument, changing parents keeps the world pose, so the local pose has to
    // be worked out again under the new parent. Both child lists must change as well.
    child.GetTransform().SetParent(&other.GetTransform());
    ExpectNear(child.GetTransform().Position(), before);
    EXPECT_LT(platform::Angle(child.GetTransform().Rotation(), rotationBefore), 0.01f);
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0u);
    ASSERT_EQ(other.GetTransform().ChildCount(), 1u);

    child.GetTransform().SetParent(nullptr);
    ExpectNear(child.GetTransform().Position(), before);
}

TEST_F(TransformFixture, ReparentingUnderOwnDescendantIsRefused) {
    // Accepting this would make a loop with no root, and a walk up the parents would never end.
    // The call leaves both links as they were.
    parent.GetTransform().SetParent(&child.GetTransform());
    EXPECT_EQ(parent.GetTransform().Parent(), nullptr);
    EXPECT_EQ(child.GetTransform().Parent(), &parent.GetTransform());
}

TEST_F(TransformFixture, TranslateAndRotateInSelfOrWorldSpace) {
    parent.GetTransform().SetEulerAngles({0, 90, 0});
    // In its own space, forward is +x after the quarter turn, so the first move goes to (1, 0, 0).
    // The second ignores the rotation and adds +z.
    parent.GetTransform().Translate({0, 0, 1}, Space::Self);
    ExpectNear(parent.GetTransform().Position(), {1, 0, 0});
    parent.GetTransform().Translate({0, 0, 1}, Space::World);
    ExpectNear(parent.GetTransform().Position(), {1, 0, 1});

    parent.GetTransform().SetEulerAngles({90, 0, 0});
    // Forward points straight down here, so a turn about world y leaves it there. A turn about the
    // tilted local y would swing it out to +x, which tells the two spaces apart.
    parent.GetTransform().Rotate({0, 90, 0}, Space::World);
    // World rotation about y after tilting the nose down: forward now points along +x... down.
    ExpectNear(parent.GetTransform().Forward(), Quat::Euler(0, 90, 0) * Vec3(0, -1, 0));
    parent.GetTransform().SetEulerAngles({0, 0, 0});
    parent.GetTransform().Rotate({0, 90, 0}, Space::Self);
    ExpectNear(parent.GetTransform().EulerAngles(), {0, 90, 0}, 1e-3f);
}

TEST_F(TransformFixture, MovesByCodeMarkTheObjectAndItsDescendants) {
    // Flags left over from building the scene would make the checks below pass for nothing, so
    // both are cleared before each move.
    parent.GetTransform().ClearMovedByCode();
    child.GetTransform().ClearMovedByCode();
    parent.GetTransform().SetPosition({0, 1, 0});
    EXPECT_TRUE(parent.GetTransform().MovedByCode());
    EXPECT_TRUE(child.GetTransform().MovedByCode());

    parent.GetTransform().ClearMovedByCode();
    child.GetTransform().ClearMovedByCode();
    // A pose written by physics must not mark the object itself. Its child was carried along
    // without a physics result of its own, so it is still marked.
    parent.GetTransform().SetWorldPoseFromPhysics({0, 2, 0}, Quat::Identity());
    EXPECT_FALSE(parent.GetTransform().MovedByCode());
    EXPECT_TRUE(child.GetTransform().MovedByCode());
}
