#include <gtest/gtest.h>

#include <memory>

#include "platform/bullet/SphereCast.h"
#include "support/TestNumbers.h"

namespace {

using platform::bullet::CastSphere;
using platform::bullet::SphereCast;
using platform::bullet::SphereCastHit;

constexpr btScalar kRadius = 0.11f;

// Bullet's own cast of the same sphere, the reference.
bool BulletCast(const btCollisionShape& shape, const btTransform& pose, const btVector3& from,
                const btVector3& to, SphereCastHit& hit) {
    btCollisionObject object;
    object.setCollisionShape(const_cast<btCollisionShape*>(&shape));
    object.setWorldTransform(pose);
    btSphereShape sphere(kRadius);
    btCollisionWorld::ClosestConvexResultCallback result(from, to);
    btTransform start(btQuaternion::getIdentity(), from);
    btTransform end(btQuaternion::getIdentity(), to);
    btCollisionWorld::objectQuerySingle(&sphere, start, end, &object, &shape, pose, result, 0.0f);
    if (!result.hasHit()) {
        return false;
    }
    hit.fraction = result.m_closestHitFraction;
    hit.normal = result.m_hitNormalWorld;
    return true;
}

// A slice's disc, a box and a ball, turned every way, and swept spheres passing by, striking
// faces, rims and corners, starting in touch or inside, and moving away: the cast finds what
// Bullet's finds, where along the path (within a hundredth of a unit) and with what normal.
TEST(SphereCast, MeetsBoxesDiscsAndBallsWhereBulletsCastDoes) {
    btCylinderShape disc(btVector3(1.0f, 0.125f, 1.0f));
    btBoxShape box(btVector3(1.0f, 0.2f, 0.6f));
    btSphereShape ball(0.5f);
    const btCollisionShape* shapes[] = {&disc, &box, &ball};
    support::TestNumbers numbers;
    int hits = 0;
    int misses = 0;
    for (const btCollisionShape* shape : shapes) {
        for (int i = 0; i < 400; ++i) {
            const btTransform pose(numbers.Turn(), numbers.Vector(0.5f));
            // Most paths aimed near the shape, from afar or from close by (in touch, or inside).
            const btVector3 from = numbers.Vector(i % 2 == 0 ? 2.0f : 0.8f);
            const btVector3 aim = i % 5 == 0 ? numbers.Vector(3.0f) : numbers.Vector(0.8f);
            const btVector3 to = from + (aim - from) * 1.4f;
            SCOPED_TRACE(testing::Message() << "shape " << shape->getName() << ", path " << i);
            SphereCastHit expected;
            SphereCastHit found;
            const bool bulletHits = BulletCast(*shape, pose, from, to, expected);
            const SphereCast cast = CastSphere(kRadius, from, to, *shape, pose, found);
            ASSERT_NE(cast, SphereCast::OtherShape);
            ASSERT_EQ(cast == SphereCast::Hit, bulletHits);
            if (!bulletHits) {
                ++misses;
                continue;
            }
            ++hits;
            EXPECT_NEAR(found.fraction * (to - from).length(),
                        expected.fraction * (to - from).length(), 0.01f);
            EXPECT_GT(found.normal.dot(expected.normal), 0.99f);
        }
    }
    // Both kinds of path were tried.
    EXPECT_GT(hits, 100);
    EXPECT_GT(misses, 100);
}

TEST(SphereCast, LeavesOtherShapesToBullet) {
    btCapsuleShape capsule(0.5f, 1.0f);
    btCylinderShape lying(btVector3(1.0f, 0.125f, 1.0f));
    btCylinderShapeX sideways(btVector3(0.125f, 1.0f, 1.0f));
    SphereCastHit hit;
    EXPECT_EQ(CastSphere(kRadius, btVector3(-3, 0, 0), btVector3(3, 0, 0), capsule,
                         btTransform::getIdentity(), hit),
              SphereCast::OtherShape);
    EXPECT_EQ(CastSphere(kRadius, btVector3(-3, 0, 0), btVector3(3, 0, 0), sideways,
                         btTransform::getIdentity(), hit),
              SphereCast::OtherShape);
    EXPECT_EQ(CastSphere(kRadius, btVector3(-3, 0, 0), btVector3(3, 0, 0), lying,
                         btTransform::getIdentity(), hit),
              SphereCast::Hit);
}

}  // namespace
